/*
 * Splits console text into commands, and one command into words, by the console's rules for
 * quotes, comments and line ends. SplitCommands carries comment state across the whole text, and
 * CommandWords then works on one command at a time.
 */
#include "rotation/reading/console_text.h"

#include "rotation/script/game_limits.h"

namespace zindle {

std::vector<ConsoleCommand> SplitCommands(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<ConsoleCommand> commands;
    size_t line = 1;
    // Comments carry over from one command to the next, quotes do not.
    bool slashComment = false, starComment = false;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos, startLine = line;
        bool quoted = false;
        size_t i = pos;
        for (; i < text.size(); ++i) {
            char c = text[i];
            if (c == '"') quoted = !quoted;
            if (!quoted) {
                // The pair test guards the look-ahead at i + 1, so a lone "/" or "*" at the text's
                // end starts or ends nothing.
                bool pair = i + 1 < text.size();
                if (pair && !starComment && c == '/' && text[i + 1] == '/') {
                    slashComment = true;
                } else if (pair && !slashComment && c == '/' && text[i + 1] == '*') {
                    starComment = true;
                } else if (pair && starComment && c == '*' && text[i + 1] == '/') {
                    starComment = false;
                    ++i;
                    continue;
                }
                if (!slashComment && !starComment && c == ';') break;
            }
            if (c == '\n' || c == '\r') {
                // CR LF is one line end for counting, two for the console.
                if (c == '\n' || i + 1 >= text.size() || text[i + 1] != '\n') ++line;
                if (!starComment) {
                    slashComment = false;
                    break;
                }
            }
        }
        std::string_view command = text.substr(start, i - start);
        // The cut comes after splitting, so the cut bytes never start another command.
        if (command.size() > kMaxScriptLine) command = command.substr(0, kMaxScriptLine);
        commands.push_back({std::string(command), startLine});
        // Steps past the ";" or line end; a trailing ";" leaves no empty final command.
        pos = i + 1;
    }
    return commands;
}

std::vector<std::string> CommandWords(std::string_view command) {
    std::vector<std::string> words;
    auto at = [&](size_t i) { return i < command.size() ? command[i] : '\0'; };
    auto blank = [&](size_t i) { return i < command.size() && static_cast<unsigned char>(command[i]) <= ' '; };
    size_t i = 0;
    for (;;) {
        for (;;) {
            while (blank(i)) ++i;
            if (i >= command.size()) return words;
            if (at(i) == '/' && at(i + 1) == '/') return words;
            if (at(i) == '/' && at(i + 1) == '*') {
                size_t end = command.find("*/", i + 2);
                if (end == std::string_view::npos) return words;
                i = end + 2;
                continue;
            }
            break;
        }
        if (at(i) == '"') {
            size_t end = command.find('"', i + 1);
            // An unclosed quote takes the rest of the command as its word.
            if (end == std::string_view::npos) end = command.size();
            words.emplace_back(command.substr(i + 1, end - i - 1));
            if (end >= command.size()) return words;
            i = end + 1;
            continue;
        }
        size_t start = i;
        // A bare word ends at a blank, a quote or a comment start, so a"b" gives the words a and
        // b.
        while (i < command.size() && !blank(i) && at(i) != '"' &&
               !(at(i) == '/' && (at(i + 1) == '/' || at(i + 1) == '*')))
            ++i;
        words.emplace_back(command.substr(start, i - start));
    }
}

std::string JoinWords(const std::vector<std::string>& words, size_t first) {
    std::string joined;
    for (size_t k = first; k < words.size(); ++k) {
        if (k > first) joined += ' ';
        joined += words[k];
    }
    return joined;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace zindle
