#pragma once
// A small model of how the game reads the files written here, apart from the
// writer's own code. Each reader returns what the game would take from the
// bytes, or an error text where the game would cut, drop or refuse them.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zindle::fuzz {

// What running a console script does, in order: "gametype N", "map X",
// "restart", "campaign X".
struct ConsoleRun {
    std::vector<std::string> events;
    std::map<std::string, std::string> vars;
    std::string error;  // a line longer than the console keeps, say
};

// Executes the script's lines (split at CR or LF, each at most 1,023 bytes;
// commands split at ";" outside double quotes; no escapes; "//" outside
// quotes drops the rest of the text, "/*" ends the command and "*/" starts
// the next). "map NAME" finds a map only by a name of at most 54 bytes of
// printable ASCII.
ConsoleRun RunScript(const std::string& script);
// Executes more console text (a variable's value, "vstr nextmap") in a run.
void RunText(ConsoleRun& run, const std::string& text, int depth = 0);

// Why the server would not run "exec NAME" for a script file of this name
// (bytes as the operator types them), or "" when it would.
std::string ExecError(const std::string& scriptFileName);

// Why the server would delete a package of this file name at start, or "".
std::string PackageNameError(const std::string& packageFileName);

// The keys and decoded values of a campaign definition's one block: quoted
// values with C escapes, at most 1,020 bytes each; bare words as they are.
// Nothing, with the error in error, where the game drops the file.
std::optional<std::multimap<std::string, std::string>> ReadDefinition(const std::string& text, std::string& error);

// The entries of a zip archive, each inflated and checked against its CRC
// and the central directory. Nothing, with the error, when it is not sound.
std::optional<std::map<std::string, std::string>> ReadZip(const std::string& bytes, std::string& error);

}  // namespace zindle::fuzz
