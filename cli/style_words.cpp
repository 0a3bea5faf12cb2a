/*
 * Maps each rotation style to its command-line word and back through one shared table, so a word
 * StyleWord gives parses again with StyleNamed. Both lookups scan the four rows in order.
 */
#include "cli/style_words.h"

namespace zindle {
namespace {

struct StyleWordRow {
    RotationStyle style;
    const char* word;
};

constexpr StyleWordRow kStyleWords[] = {
    {RotationStyle::ObjectiveCycle, "objective"},
    {RotationStyle::AbStopwatch, "ab-stopwatch"},
    {RotationStyle::AbbaStopwatch, "abba-stopwatch"},
    {RotationStyle::Campaign, "campaign"},
};

}  // namespace

// A style with no row in the table gives an empty string, not null.
const char* StyleWord(RotationStyle style) {
    for (const StyleWordRow& row : kStyleWords)
        if (row.style == style) return row.word;
    return "";
}

// Matching is exact and case-sensitive; a word not in the table gives nullopt.
std::optional<RotationStyle> StyleNamed(std::string_view word) {
    for (const StyleWordRow& row : kStyleWords)
        if (word == row.word) return row.style;
    return std::nullopt;
}

}  // namespace zindle
