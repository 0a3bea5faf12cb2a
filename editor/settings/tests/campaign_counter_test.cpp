/*
 * Checks AdvanceCampaignCounter against a table of typed counters with their expected next values,
 * and against texts that must give nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/settings/startup_settings.h"

namespace zindle {
namespace {

struct CounterCase {
    const char* typed;
    std::optional<std::string> next;  // nothing: not a number
};

// The cases cover carries that add a digit, dropped leading and trailing zeros, signs crossing
// zero ("-0.5" gives "0.5"), surrounding blanks and numbers longer than a 64-bit integer holds.
TEST(AdvanceCampaignCounter, AddsOneInShortestForm) {
    const CounterCase cases[] = {
        {"1", "2"},
        {"0", "1"},
        {"9", "10"},
        {"99", "100"},
        {"007", "8"},
        {"000", "1"},
        {"1.5", "2.5"},
        {"99.99", "100.99"},
        {"9.9", "10.9"},
        {"1.50", "2.5"},  // trailing fraction zeros are not part of the shortest form
        {"1.0", "2"},
        {"5.", "6"},
        {".5", "1.5"},
        {"0.001", "1.001"},
        {"+3", "4"},
        {"-1", "0"},
        {"-0", "1"},
        {"-0.5", "0.5"},
        {"-0.25", "0.75"},
        {"-1.5", "-0.5"},
        {"-2", "-1"},
        {"-10", "-9"},
        {"-100.5", "-99.5"},
        {" 7 ", "8"},  // blanks around the number are ignored
        {"\t12", "13"},
        {"12345678901234567890123456789", "12345678901234567890123456790"},
        {"99999999999999999999999999999", "100000000000000000000000000000"},
        {"-99999999999999999999999999999.5", "-99999999999999999999999999998.5"},
    };
    for (const CounterCase& c : cases) {
        EXPECT_EQ(AdvanceCampaignCounter(c.typed), c.next) << "typed \"" << c.typed << "\"";
    }
}

// Each rejected text is empty, has no digit, or has a character outside the accepted form, such as
// a second sign, a blank after the sign, an exponent or a comma.
TEST(AdvanceCampaignCounter, TextThatIsNotANumberGivesNothing) {
    for (const char* typed : {"", " ", "abc", "1a", "a1", "1 2", "1.2.3", ".", "-", "+", "--1", "+-1", "1e3", "1,5",
                              "1,000", "0x10", "- 1", "\xd9\xa3" /* an Arabic-Indic digit */}) {
        EXPECT_EQ(AdvanceCampaignCounter(typed), std::nullopt) << "typed \"" << typed << "\"";
    }
}

}  // namespace
}  // namespace zindle
