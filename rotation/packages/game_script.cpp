#include "rotation/packages/game_script.h"

#include <algorithm>
#include <cstdio>

namespace zindle {
namespace {

// The game's token buffer holds 1,024 bytes with the terminating NUL.
constexpr size_t kMaxWord = 1023;

// The game's punctuation, longest first, as its tokenizer tries them.
constexpr std::string_view kPunctuation[] = {
    ">>=", "<<=", "...", "##", "&&", "||", ">=", "<=", "==", "!=", "*=", "/=", "%=", "+=", "-=", "++", "--",
    "&=",  "|=",  "^=",  ">>", "<<", "->", "::", ".*", "*",  "/",  "%",  "+",  "-",  "=",  "&",  "|",  "^",
    "~",   "!",   ">",   "<",  ".",  ",",  ";",  ":",  "?",  "(",  ")",  "{",  "}",  "[",  "]",  "\\", "#"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The game reads the text as signed chars: bytes of 0x80 and above count as
// blanks, as do the control bytes.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x80; }

// A byte for a message: itself when printable, else its code.
std::string Shown(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u > ' ' && u < 127) return std::string(1, c);
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", u);
    return code;
}

}  // namespace

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

namespace script_detail {

void NeverClosed(size_t blockLine, size_t line) {
    throw ScriptStop{{"the block opened on line " + std::to_string(blockLine) + " is never closed", line}};
}

void NoBlock(const ScriptTokens& tokens, const ScriptToken* first) {
    if (!first) throw ScriptStop{{"it holds no { ... } block", tokens.Line()}};
    throw ScriptStop{{"it begins with " + first->text + " where the game wants {", first->line}};
}

void AfterBlock(const ScriptToken& token) {
    throw ScriptStop{{token.text + " after a block, where the game wants { or the end", token.line}};
}

}  // namespace script_detail

ScriptTokens::ScriptTokens(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

void ScriptTokens::Refuse(std::string reason) const { throw ScriptStop{{std::move(reason), line_}}; }

bool ScriptTokens::Next(ScriptToken& token) {
    if (!SkipBlanks()) return false;
    token.line = line_;
    token.text.clear();
    const char c = text_[pos_];
    if (c == '"' || c == '\'') {
        ReadQuoted(c, token.text);
    } else if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) {
        ReadNumber(token.text);
    } else if (IsLetter(c) || c == '_') {
        const size_t start = pos_;
        while (IsLetter(At(pos_)) || IsDigit(At(pos_)) || At(pos_) == '_') ++pos_;
        if (pos_ - start > kMaxWord) Refuse("a word longer than 1,023 bytes");
        token.text.assign(text_, start, pos_ - start);
    } else {
        ReadPunctuation(token.text);
    }
    return true;
}

// Steps over blanks and comments; false at the end of the text (also
// inside an unclosed "/*" comment, which the game takes as the end).
bool ScriptTokens::SkipBlanks() {
    for (;;) {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ >= text_.size()) return false;
        if (text_[pos_] == '/' && At(pos_ + 1) == '/') {
            size_t eol = text_.find('\n', pos_);
            if (eol == std::string_view::npos) return pos_ = text_.size(), false;
            pos_ = eol + 1;
            ++line_;
        } else if (text_[pos_] == '/' && At(pos_ + 1) == '*') {
            size_t close = text_.find("*/", pos_ + 2);
            const size_t stop = close == std::string_view::npos ? text_.size() : close;
            for (size_t i = pos_; i < stop; ++i) line_ += text_[i] == '\n';
            if (close == std::string_view::npos) return pos_ = text_.size(), false;
            pos_ = close + 2;
        } else {
            return true;
        }
    }
}

// A quoted value: escapes decoded, and a value quoted the same way that
// follows after blanks or comments joined to it. A single-quoted value
// keeps its quotes, as the game keeps them.
void ScriptTokens::ReadQuoted(char quote, std::string& out) {
    if (quote == '\'') out += quote;
    size_t decoded = 0;
    ++pos_;
    for (;;) {
        if (decoded > kMaxScriptValue) Refuse("a quoted value longer than 1,020 bytes");
        const char c = At(pos_);
        if (c == '\\') {
            out += Escape();
            ++decoded;
        } else if (c == quote) {
            ++pos_;
            const size_t after = pos_, lineAfter = line_;
            if (SkipBlanks() && text_[pos_] == quote) {
                ++pos_;
                continue;
            }
            pos_ = after;
            line_ = lineAfter;
            break;
        } else if (pos_ >= text_.size()) {
            Refuse("a quoted value that is never closed");
        } else if (c == '\n') {
            Refuse("a line break inside a quoted value");
        } else {
            // The plain bytes up to the next one that needs a look, at once.
            size_t end = pos_ + 1;
            while (end < text_.size() && text_[end] != '\\' && text_[end] != quote && text_[end] != '\n') ++end;
            const size_t n = std::min(end - pos_, kMaxScriptValue + 1 - decoded);
            out.append(text_, pos_, n);
            decoded += n;
            pos_ += n;
        }
    }
    if (quote == '\'') out += quote;
    // A decoded NUL ends the value for the game.
    out.resize(std::min(out.size(), out.find('\0')));
}

// One escape at pos_ ("\" and what follows); pos_ moves past it.
char ScriptTokens::Escape() {
    ++pos_;
    const char c = At(pos_);
    constexpr std::string_view kFrom = "\\nrtvbfa'\"?", kTo = "\\\n\r\t\v\b\f\a'\"?";
    if (size_t k = kFrom.find(c); c != '\0' && k != std::string_view::npos) {
        ++pos_;
        return kTo[k];
    }
    int value = 0;
    if (c == 'x') {
        // The game takes every letter as a digit here, not only a-f.
        for (++pos_; IsDigit(At(pos_)) || IsLetter(At(pos_)); ++pos_) {
            const char d = At(pos_);
            const int digit = IsDigit(d) ? d - '0' : (d | 0x20) - 'a' + 10;
            value = std::min(value * 16 + digit, 0x100);
        }
    } else if (IsDigit(c)) {
        // Decimal, not octal.
        for (; IsDigit(At(pos_)); ++pos_) value = std::min(value * 10 + (At(pos_) - '0'), 0x100);
    } else {
        Refuse(pos_ < text_.size() ? "an unknown escape \\" + Shown(c) + " in a quoted value"
                                   : std::string("a quoted value that is never closed"));
    }
    return static_cast<char>(std::min(value, 0xFF));
}

void ScriptTokens::ReadNumber(std::string& out) {
    if (text_[pos_] == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X')) {
        out += text_.substr(pos_, 2);
        for (pos_ += 2; IsHexDigit(At(pos_));) out += text_[pos_++];
    } else {
        while (IsDigit(At(pos_)) || At(pos_) == '.') out += text_[pos_++];
    }
    if (out.size() > kMaxWord) Refuse("a number longer than 1,023 bytes");
    // Type suffixes (l, u) are read and left out of the word.
    for (int i = 0; i < 2 && (At(pos_) == 'l' || At(pos_) == 'L' || At(pos_) == 'u' || At(pos_) == 'U'); ++i) ++pos_;
}

void ScriptTokens::ReadPunctuation(std::string& out) {
    // Braces, by far the most common, begin no longer punctuation.
    if (text_[pos_] == '{' || text_[pos_] == '}') {
        out.assign(1, text_[pos_++]);
        return;
    }
    const std::string_view rest = text_.substr(pos_);
    for (std::string_view p : kPunctuation) {
        if (p[0] != rest[0] || rest.compare(0, p.size(), p) != 0) continue;
        if (p == "#") Refuse("a precompiler directive (#), which this reading does not follow");
        out = p;
        pos_ += p.size();
        return;
    }
    if (text_[pos_] == '$') Refuse("a precompiler directive ($), which this reading does not follow");
    Refuse("the character " + Shown(text_[pos_]) + ", which the game cannot read");
}

}  // namespace zindle
