#pragma once
// The game's reading of its script files (scripts/*.campaign and
// scripts/*.arena): its tokenizer, and the block structure both kinds share,
// { key value ... } { ... }. Quoted values are decoded with C escapes
// (\" \\ \n \xHH \DDD...), double-quoted values that follow each other after
// blanks or comments join into one, "//" and "/* */" are comments, bytes of
// 0x80 and above outside quotes count as blanks, and the text ends at its
// first NUL byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zindle {

// Why the game stops reading a file, and on which line (from 1).
struct ScriptRefusal {
    std::string reason;
    size_t line = 0;
};

// Thrown inside the readers; they return it as a ScriptRefusal.
struct ScriptStop {
    ScriptRefusal refusal;
};

struct ScriptToken {
    std::string text;  // a double-quoted value decoded, without its quotes
    size_t line = 0;
};

class ScriptTokens {
public:
    explicit ScriptTokens(std::string_view text);
    // The next token, or false at the end of the text. Throws ScriptStop where
    // the game's tokenizer fails.
    bool Next(ScriptToken& token);
    size_t Line() const { return line_; }

private:
    char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    [[noreturn]] void Refuse(std::string reason) const;
    bool SkipBlanks();
    void ReadQuoted(char quote, std::string& out);
    char Escape();
    void ReadNumber(std::string& out);
    void ReadPunctuation(std::string& out);

    std::string_view text_;
    size_t pos_ = 0;
    size_t line_ = 1;
};

// The largest quoted value the game reads, in bytes as decoded.
constexpr size_t kMaxScriptValue = 1020;

// Keys compare without regard to case (A-Z only).
bool SameKey(std::string_view a, std::string_view b);

// Reads the blocks of text as the game does: the first token must begin
// with "{", a token beginning with "}" closes the block, and after it comes
// the end or a token beginning with "{". Inside a block, onKey(key, value,
// block) is called for every other token; it reads the key's values with
// value() (which throws ScriptStop at the end of the text: the block is
// never closed) and passes over an unknown key by reading nothing. A block is
// added to blocks once closed. Returns the refusal, if any.
template <class Block, class OnKey>
std::optional<ScriptRefusal> ReadScriptBlocks(std::string_view text, std::vector<Block>& blocks, OnKey&& onKey);

namespace script_detail {
[[noreturn]] void NeverClosed(size_t blockLine, size_t line);
[[noreturn]] void NoBlock(const ScriptTokens& tokens, const ScriptToken* first);
[[noreturn]] void AfterBlock(const ScriptToken& token);
}  // namespace script_detail

template <class Block, class OnKey>
std::optional<ScriptRefusal> ReadScriptBlocks(std::string_view text, std::vector<Block>& blocks, OnKey&& onKey) {
    ScriptTokens tokens(text);
    try {
        ScriptToken token;
        if (!tokens.Next(token)) script_detail::NoBlock(tokens, nullptr);
        if (token.text.empty() || token.text[0] != '{') script_detail::NoBlock(tokens, &token);
        Block block{};
        block.line = token.line;
        ScriptToken v;
        auto value = [&]() -> const std::string& {
            if (!tokens.Next(v)) script_detail::NeverClosed(block.line, tokens.Line());
            return v.text;
        };
        for (;;) {
            if (!tokens.Next(token)) script_detail::NeverClosed(block.line, tokens.Line());
            // The game looks only at a token's first byte here.
            if (!token.text.empty() && token.text[0] == '}') {
                blocks.push_back(std::move(block));
                if (!tokens.Next(token)) return std::nullopt;
                if (token.text.empty() || token.text[0] != '{') script_detail::AfterBlock(token);
                block = Block{};
                block.line = token.line;
            } else {
                onKey(token.text, value, block);
            }
        }
    } catch (const ScriptStop& stop) {
        return stop.refusal;
    }
}

}  // namespace zindle
