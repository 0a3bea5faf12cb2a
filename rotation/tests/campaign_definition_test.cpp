/*
 * Tests the campaign and arena definition readers on text shaped like the game's files. The tests
 * check what values each block yields, which inputs are refused and on which line, and which
 * blocks or maps survive ahead of a refusal. Each case calls a reader on a literal string and
 * checks the result fields. Refusal reasons are matched as substrings, so the wording around the
 * key phrase may change without breaking the tests.
 */
#include "rotation/packages/campaign_definition.h"

#include "rotation/packages/arena_definition.h"

#include <gtest/gtest.h>

namespace zindle {
namespace {

using Names = std::vector<std::string>;

TEST(CampaignDefinition, ReadsBlocksAsTheGameDoes) {
    const std::string text =
        "// two campaigns\r\n"
        "{\r\n"
        "  NAME \"Gresh \\\"All\\\"\"\r\n"
        "  shortName \"gresh1\"\r\n"
        "  description \"one \" /* joined */ \"two\\x41\\66\\n\"\r\n"
        "  maps \"oasis; battery;;x;\"\r\n"
        "  image \"levelshots/x\" unknownkey 12 mapTC 374 374.5\r\n"
        "  type \"wolfsp wolfmp\"\r\n"
        "}\r\n"
        "{ shortname s2 maps 'a' maps \"b;c\" type wolfsw next \"s1\" }\r\n";
    CampaignDefinition d = ReadCampaignDefinition(text);
    ASSERT_FALSE(d.refusal) << d.refusal->reason;
    ASSERT_EQ(d.blocks.size(), 2u);
    const CampaignBlock& a = d.blocks[0];
    EXPECT_EQ(a.line, 2u);
    EXPECT_EQ(a.name, "Gresh \"All\"");
    EXPECT_EQ(a.shortname, "gresh1");
    // Two quoted strings side by side join into one value and the comment between them is skipped;
    // the hex and octal escapes decode to the AB the expected text shows.
    EXPECT_EQ(a.description, "one twoAB\n");
    // The maps value splits on ';' alone: the space before battery is kept, the empty piece
    // between two semicolons stays, and the trailing semicolon adds no entry.
    EXPECT_EQ(a.maps, (Names{"oasis", " battery", "", "x"}));
    // The mapTC value is its two tokens joined by a single space.
    EXPECT_EQ(a.mapTC, "374 374.5");
    // A type list of "wolfsp wolfmp" sets multiplayer; the second block's lone wolfsw does not.
    EXPECT_TRUE(a.multiplayer);
    EXPECT_FALSE(a.hasNext);
    const CampaignBlock& b = d.blocks[1];
    EXPECT_EQ(b.line, 10u);
    // Unquoted values read as bare tokens, and a repeated maps key appends to the list rather than
    // replacing it.
    EXPECT_EQ(b.shortname, "s2");
    EXPECT_EQ(b.maps, (Names{"'a'", "b", "c"}));  // a single-quoted value keeps its quotes
    EXPECT_FALSE(b.multiplayer);
    EXPECT_TRUE(b.hasNext);
    EXPECT_EQ(b.next, "s1");
}

TEST(CampaignDefinition, RefusesWhatTheGameDrops) {
    // Values up to kMaxCampaignValue bytes read and one byte more is refused. Escapes count after
    // decoding, so two bytes short plus \n\t fits exactly, and one more character does not.
    const std::string atLimit(kMaxCampaignValue, 'd');
    const struct {
        std::string text;
        const char* says;  // nullptr: read
        size_t line;
    } cases[] = {
        {"{ description \"" + atLimit + "\" }", nullptr, 0},
        {"{ description \"" + atLimit + "d\" }", "longer than 1,020 bytes", 1},
        {"{ description \"" + atLimit.substr(2) + "\" \"\\n\\t\" }", nullptr, 0},
        {"{ description \"" + atLimit.substr(2) + "\" \"\\n\\t!\" }", "longer than 1,020 bytes", 1},
        {"{\n name \"a\\qb\" }", "unknown escape \\q", 2},
        {"{\n\n name \"a\nb\" }", "line break inside a quoted value", 3},
        {"{ name \"ab }", "never closed", 1},
        {"{ name \"ab\\", "never closed", 1},
        {"{ name \"ab\" \n", "block opened on line 1 is never closed", 2},
        {"{ name }", "block opened on line 1 is never closed", 1},  // "}" taken as the value
        {"", "no { ... } block", 1},
        {"// only a comment\n", "no { ... } block", 2},
        {"name \"x\" { }", "begins with name", 1},
        {"{ } x", "x after a block", 1},
        {"{ name @ }", "the character @", 1},
        {"#include \"x\"\n{ }", "precompiler directive", 1},
        {std::string("{ name \"a\" }\0{ garbage", 22), nullptr, 0},  // the game stops at a NUL byte
        {"{ } /* unclosed", nullptr, 0},
    };
    // A null says means the text must read without refusal; otherwise the reason must contain says
    // and name the given line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        CampaignDefinition d = ReadCampaignDefinition(c.text);
        if (!c.says) {
            EXPECT_FALSE(d.refusal) << d.refusal->reason;
            continue;
        }
        ASSERT_TRUE(d.refusal);
        EXPECT_NE(d.refusal->reason.find(c.says), std::string::npos) << d.refusal->reason;
        EXPECT_EQ(d.refusal->line, c.line);
    }
}

TEST(CampaignDefinition, KeepsTheBlocksBeforeARefusal) {
    // The second block's \z escape is refused, yet the first block, already complete, stays in
    // blocks.
    CampaignDefinition d = ReadCampaignDefinition("{ shortname a }\n{ shortname \"b\\z\" }");
    ASSERT_TRUE(d.refusal);
    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_EQ(d.blocks[0].shortname, "a");
}

// The arena reader yields only map names. refusedAt pairs with maps to show that names read before
// a refusal are kept and later ones are dropped.
TEST(ArenaDefinition, MapsOfTheBlocksReadWholeAndWhereTheMenusStop) {
    const struct {
        std::string text;
        Names maps;
        size_t refusedAt;  // 0: read to the end
    } cases[] = {
        {"{ map \"a\" longname \"A\" timelimit - 5 type \"wolfmp wolflms\" } {\n MAP b mapposition_x 1.5 }",
         {"a", "b"},
         0},
        // A key the menus do not know is passed over alone; its value is then read as a key.
        {"{ map a briefing \"x\" objectives \"map\" c }", {"c"}, 0},
        {"{ map a }\n{ map \"b\\q\" }\n{ map c }", {"a"}, 2},
        {"{ map a }\n{ map b\n", {"a"}, 3},
        {"{ map a } map b", {"a"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ArenaDefinition d = ReadArenaDefinition(c.text);
        EXPECT_EQ(d.maps, c.maps);
        EXPECT_EQ(d.refusal ? d.refusal->line : 0u, c.refusedAt);
    }
}

}  // namespace
}  // namespace zindle
