#pragma once
// zindle-cli: the writer behind a command line, for servers run or scripted
// without the window.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zindle {

// Exit codes: 0 written, 1 refused or failed, 2 usage error.
enum CliExit { kCliWritten = 0, kCliRefused = 1, kCliUsage = 2 };

// args: the arguments after the program name, UTF-8. The notice goes to out
// on success and to err otherwise, its lines ended by "\n". "--maps-from -"
// reads in (standard input in the three-stream form).
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zindle
