/*
 * Models how the game takes the bytes written here: console scripts, campaign definition text and
 * zip archives. RunScript splits a script into lines and RunText splits each line with Commands
 * and Words. RunCommand records events, variables and an error in the one ConsoleRun passed down
 * by reference, so a "set" earlier in a run feeds a later "vstr". ReadDefinition tokenizes one
 * brace block into a multimap, throwing error texts inside and returning them through error.
 * ReadZip walks the local headers, then the central directory, then the end record, in that order.
 */
#include "game_model.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace zindle::fuzz {
namespace {

// Lines longer than this are reported as cut, but RunScript still runs them whole.
constexpr size_t kConsoleLine = 1023;
constexpr size_t kTokenValue = 1020;
constexpr size_t kPathBuffer = 64;  // "exec" and "map" build file names in 64 bytes with the zero

bool IsPrintable(char c) { return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126; }

// Space, every control byte and zero count as blanks; the unsigned cast keeps bytes 128 and up
// out.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Splits at ";" outside double quotes; outside them "//" ends the text and
// "/*" ... "*/" ends the command before it (what follows runs on its own).
std::vector<std::string> Commands(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // The quote is toggled before the checks and kept in the command, so Words still sees it.
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '/' && next == '/') break;
        if (!quoted && c == '/' && next == '*') {
            size_t close = text.find("*/", i + 2);
            out.push_back(current);
            current.clear();
            if (close == std::string::npos) return out;
            i = close + 1;
        } else if (c == ';' && !quoted) {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last piece is pushed even when empty; an empty command yields no words and does nothing.
    out.push_back(current);
    return out;
}

// Words of one command: blanks separate, a double quote starts a word that
// runs to the next double quote (no escapes).
std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && IsBlank(command[i])) ++i;
        if (i >= command.size()) break;
        std::string word;
        // An unclosed quote runs to the end, so i may pass the size and the loop ends. For
        // example, `map "a b"` gives "map" and "a b", and `ab"c"` gives "ab" and "c".
        if (command[i] == '"') {
            size_t end = command.find('"', i + 1);
            if (end == std::string::npos) end = command.size();
            word = command.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < command.size() && !IsBlank(command[i]) && command[i] != '"') word += command[i++];
        }
        words.push_back(word);
    }
    return words;
}

void RunCommand(ConsoleRun& run, const std::vector<std::string>& w, int depth) {
    if (w.empty()) return;
    // Words after the name are joined with single spaces, so "set x a  b" stores "a b" and "set x"
    // stores "".
    if (w[0] == "set" || w[0] == "sets") {
        if (w.size() < 2) return;
        std::string value;
        for (size_t i = 2; i < w.size(); ++i) value += (i > 2 ? " " : "") + w[i];
        run.vars[w[1]] = value;
        if (w[1] == "g_gametype") run.events.push_back("gametype " + value);
    } else if (w[0] == "vstr") {
        // The value runs as console text one level deeper; an unset name does nothing.
        if (w.size() >= 2 && run.vars.count(w[1])) RunText(run, run.vars[w[1]], depth + 1);
    } else if (w[0] == "map") {
        // The event is recorded before the checks, so a refused map still shows among the events.
        run.events.push_back("map " + (w.size() >= 2 ? w[1] : ""));
        // "maps/" and ".bsp" take 9 bytes, so a 55-byte name makes 64 and leaves no room for the
        // zero in the 64-byte buffer; 54 bytes is the longest that fits.
        if (w.size() != 2)
            run.error = "map takes one word";
        else if (("maps/" + w[1] + ".bsp").size() >= kPathBuffer)
            run.error = "Can't find map maps/" + w[1] + ".bsp";
        else if (!std::all_of(w[1].begin(), w[1].end(), IsPrintable))
            run.error = "map name " + w[1] + " holds bytes the server drops or misreads";
    } else if (w[0] == "map_restart") {
        run.events.push_back("restart");
    } else if (w[0] == "campaign") {
        run.events.push_back("campaign " + (w.size() >= 2 ? w[1] : ""));
        if (w.size() != 2) run.error = "campaign takes one word";
    } else {
        // Each error replaces the one before, so a run keeps only its last.
        run.error = "unknown command " + w[0];
    }
}

}  // namespace

// Nesting deeper than 8 stops: "set a vstr a; vstr a" reaches depth 9 and reports "vstr loops".
void RunText(ConsoleRun& run, const std::string& text, int depth) {
    if (depth > 8) {
        run.error = "vstr loops";
        return;
    }
    for (const std::string& command : Commands(text)) RunCommand(run, Words(command), depth);
}

ConsoleRun RunScript(const std::string& script) {
    ConsoleRun run;
    size_t pos = 0;
    while (pos < script.size()) {
        // CR and LF each end a line, so CRLF leaves an empty line between them, which runs as
        // nothing.
        size_t end = script.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = script.size();
        if (end - pos > kConsoleLine) run.error = "line of " + std::to_string(end - pos) + " bytes would be cut";
        RunText(run, script.substr(pos, end - pos));
        pos = end + 1;
    }
    return run;
}

// A name of 64 bytes or more does not fit; the message shows only its first 63.
std::string ExecError(const std::string& scriptFileName) {
    if (scriptFileName.size() >= kPathBuffer) return "couldn't exec " + scriptFileName.substr(0, kPathBuffer - 1);
    return "";
}

// Any byte outside space through tilde gets the package deleted.
std::string PackageNameError(const std::string& packageFileName) {
    if (std::all_of(packageFileName.begin(), packageFileName.end(), IsPrintable)) return "";
    return "Invalid character in file name '" + packageFileName + "'. The file has been removed.";
}

std::optional<std::multimap<std::string, std::string>> ReadDefinition(const std::string& text, std::string& error) {
    size_t i = 0;
    // The next token: a quoted string (decoded) or a bare word; nothing at the end.
    auto next = [&](std::string& token, bool& quoted) -> bool {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) return false;
        token.clear();
        // The quoted flag lets a quoted "{" or "}" stand as a plain value rather than a brace.
        quoted = text[i] == '"';
        if (!quoted) {
            while (i < text.size() && !IsBlank(text[i])) token += text[i++];
            return true;
        }
        for (++i;; ++i) {
            if (i >= text.size()) throw std::string("unclosed string");
            char c = text[i];
            if (c == '"') break;
            // A raw CR or LF inside quotes drops the file; only an escape can carry one.
            if (c == '\n' || c == '\r') throw std::string("line break in a string");
            if (c == '\\') {
                if (++i >= text.size()) throw std::string("unclosed string");
                switch (text[i]) {
                case '\\':
                    c = '\\';
                    break;
                case '"':
                    c = '"';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case '\'':
                    c = '\'';
                    break;
                default:
                    throw std::string("unknown escape \\") + text[i];
                }
            }
            token += c;
            // Length is counted after decoding, so an escape such as \n counts as one byte.
            if (token.size() > kTokenValue) throw std::string("string longer than MAX_TOKEN");
        }
        ++i;
        return true;
    };
    try {
        std::string token;
        bool quoted = false;
        // The text must start with a bare "{"; errors thrown inside next are caught below along
        // with these.
        if (!next(token, quoted) || quoted || token != "{") throw std::string("no block");
        std::multimap<std::string, std::string> values;
        for (;;) {
            if (!next(token, quoted)) throw std::string("unclosed block");
            if (!quoted && token == "}") break;
            std::string key = token, value;
            if (!next(value, quoted)) throw std::string("key without value");
            // mapTC takes the next value too, joined by a space: "mapTC 10 20" stores "10 20".
            if (key == "mapTC") {
                std::string second;
                if (!next(second, quoted)) throw std::string("mapTC needs two numbers");
                value += " " + second;
            }
            values.emplace(key, value);
        }
        // Anything after the closing brace drops the file.
        if (next(token, quoted)) throw std::string("text after the block");
        return values;
    } catch (const std::string& e) {
        error = e;
        return std::nullopt;
    }
}

namespace {

// Reads little-endian, so bytes 01 02 read as 0x0201; the caller must keep at + bytes within s.
uint32_t Get(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(s[at + k]);
    return v;
}

// Raw deflate (negative window bits, no header) in one Z_FINISH call into a buffer of exactly size
// bytes. More output leaves the stream unfinished, and less fails the total check.
std::optional<std::string> Inflate(const std::string& packed, size_t size) {
    std::string out(size, '\0');
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    bool whole = rc == Z_STREAM_END && zs.total_out == size;
    inflateEnd(&zs);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadZip(const std::string& bytes, std::string& error) {
    std::map<std::string, std::string> entries;
    size_t pos = 0;
    auto fail = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    // Local headers must follow one another from the start; the first other signature ends the
    // walk.
    while (pos + 4 <= bytes.size() && Get(bytes, pos, 4) == 0x04034b50) {
        if (pos + 30 > bytes.size()) return fail("short local header");
        uint32_t method = Get(bytes, pos + 8, 2), crc = Get(bytes, pos + 14, 4);
        uint32_t packedSize = Get(bytes, pos + 18, 4), size = Get(bytes, pos + 22, 4);
        size_t nameLen = Get(bytes, pos + 26, 2), extraLen = Get(bytes, pos + 28, 2);
        size_t data = pos + 30 + nameLen + extraLen;
        if (data + packedSize > bytes.size()) return fail("entry runs past the end");
        std::string name = bytes.substr(pos + 30, nameLen), packed = bytes.substr(data, packedSize);
        std::optional<std::string> content;
        // An entry is taken as stored only when both sizes agree; any method other than 0 or 8 is
        // refused.
        if (method == 0 && packedSize == size)
            content = packed;
        else if (method == 8)
            content = Inflate(packed, size);
        if (!content) return fail("entry " + name + " does not unpack");
        uint32_t actual = static_cast<uint32_t>(crc32(
            crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(content->data()), static_cast<uInt>(content->size())));
        if (actual != crc) return fail("CRC of " + name + " does not match");
        if (!entries.emplace(name, *content).second) return fail("entry " + name + " twice");
        pos = data + packedSize;
    }
    // The central directory names the same entries, and the end record closes the file.
    size_t count = 0;
    // Each central record is 46 bytes plus its name, extra and comment lengths, read at offsets
    // 28, 30 and 32.
    while (pos + 46 <= bytes.size() && Get(bytes, pos, 4) == 0x02014b50) {
        size_t nameLen = Get(bytes, pos + 28, 2);
        if (!entries.count(bytes.substr(pos + 46, nameLen))) return fail("central directory names an unknown entry");
        pos += 46 + nameLen + Get(bytes, pos + 30, 2) + Get(bytes, pos + 32, 2);
        ++count;
    }
    // The count must equal the entries read, in addition to each record naming one of them.
    if (count != entries.size()) return fail("central directory disagrees");
    // The 22-byte end record must close the file exactly, so an archive comment is refused, and
    // its count at offset 10 must match.
    if (pos + 22 != bytes.size() || Get(bytes, pos, 4) != 0x06054b50 || Get(bytes, pos + 10, 2) != count)
        return fail("no end record where it belongs");
    return entries;
}

}  // namespace zindle::fuzz
