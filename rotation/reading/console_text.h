#pragma once
// A console script read the way the game's console reads it, as text only:
// the commands a text holds and the words of one command. Nothing is run.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zindle {

// One command of a text, and the line of the text it starts on (from 1).
struct ConsoleCommand {
    std::string text;
    size_t line = 1;
};

// The commands of a text: ";" ends one outside double quotes and comments, a
// line end (CR or LF) always ends one except inside "/* */"; "//" hides the
// rest of its line from ";". A command keeps at most kMaxScriptLine bytes, as
// the console cuts a longer one. The text ends at its first zero byte.
std::vector<ConsoleCommand> SplitCommands(std::string_view text);

// The words of one command: blanks and control bytes separate them, a double
// quote opens a word that ends at the next double quote (no escapes), "//"
// ends the command and "/* */" is skipped.
std::vector<std::string> CommandWords(std::string_view command);

// Words from index first on, joined by single blanks, as "set" stores them.
std::string JoinWords(const std::vector<std::string>& words, size_t first);

// A-Z lower-cased: command and variable names compare without regard to case.
std::string LowerAscii(std::string_view text);

}  // namespace zindle
