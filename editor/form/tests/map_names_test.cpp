#include "editor/form/map_names.h"

#include <gtest/gtest.h>

namespace zindle {
namespace {

using Names = std::vector<std::wstring>;

TEST(MapNamesFromEntries, CutsFourCharactersAndSkipsShorterEntriesInOrder) {
    MapNamesToAdd add = MapNamesFromEntries({L"battery.pk3", L"a.b", L"x.pk3", L".pk3", L"abc", L"oasis.PK3"});
    EXPECT_EQ(add.names, (Names{L"battery", L"x", L"", L"oasis"}));
    ASSERT_EQ(add.refused.size(), 1u);
    EXPECT_EQ(add.refused[0].reason, kTooShortReason);
    EXPECT_EQ(add.refused[0].entries, (Names{L"a.b", L"abc"}));
}

TEST(MapNamesFromEntries, RefusedNamesAreGroupedByReasonInTheOrderFirstMet) {
    // The refusal sees the name without its last four characters.
    auto refusal = [](const std::wstring& name) -> std::optional<std::wstring> {
        if (name.find(L' ') != std::wstring::npos) return L"blank";
        if (name.find(L';') != std::wstring::npos) return L"semicolon";
        return std::nullopt;
    };
    MapNamesToAdd add =
        MapNamesFromEntries({L"a b.pk3", L"ok.pk3", L"x;y.pk3", L"ab", L"c d.pk3", L"last.pk3"}, refusal);
    EXPECT_EQ(add.names, (Names{L"ok", L"last"}));
    ASSERT_EQ(add.refused.size(), 3u);
    EXPECT_EQ(add.refused[0].reason, L"blank");
    EXPECT_EQ(add.refused[0].entries, (Names{L"a b.pk3", L"c d.pk3"}));
    EXPECT_EQ(add.refused[1].reason, L"semicolon");
    EXPECT_EQ(add.refused[2].reason, kTooShortReason);
    EXPECT_EQ(add.refused[2].entries, Names{L"ab"});

    EXPECT_EQ(RefusedEntriesText(add.refused),
              L"These entries were not added to the list of maps:\r\n\r\nblank:\r\na b.pk3\r\nc d.pk3"
              L"\r\n\r\nsemicolon:\r\nx;y.pk3\r\n\r\nshorter than four characters:\r\nab");
    EXPECT_EQ(RefusedEntriesText({}), L"");
}

TEST(RefusedEntriesText, ListsAFewNamesOfALongGroupAndCountsTheRest) {
    std::vector<RefusedEntries> refused = {{L"blank", {L"1", L"2", L"3", L"4", L"5"}}};
    EXPECT_EQ(RefusedEntriesText(refused, 2),
              L"These entries were not added to the list of maps:\r\n\r\nblank:\r\n1\r\n2\r\n... and 3 more");
}

TEST(MapNamesFromEntries, CutsTheLastFourCharactersWhateverTheyAre) {
    // No extension check: "readme" loses "adme".
    MapNamesToAdd add = MapNamesFromEntries({L"readme", L"map.zip"});
    EXPECT_EQ(add.names, (std::vector<std::wstring>{L"re", L"map"}));
    EXPECT_TRUE(add.refused.empty());
}

TEST(ScriptDirectoryOf, AppendsOneSeparatorOnlyWhenMissing) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"c:\\", L"c:\\"}, {L"c:\\maps", L"c:\\maps\\"}, {L"c:\\maps\\et", L"c:\\maps\\et\\"}};
    for (const auto& [in, want] : cases) EXPECT_EQ(ScriptDirectoryOf(in), want);
}

}  // namespace
}  // namespace zindle
