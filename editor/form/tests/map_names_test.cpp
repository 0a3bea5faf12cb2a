#include "editor/form/map_names.h"

#include <gtest/gtest.h>

namespace zindle {
namespace {

TEST(MapNamesFromEntries, CutsFourCharactersAndSkipsShorterEntriesInOrder) {
    MapNamesToAdd add = MapNamesFromEntries({L"battery.pk3", L"a.b", L"x.pk3", L".pk3", L"abc", L"oasis.PK3"});
    EXPECT_EQ(add.names, (std::vector<std::wstring>{L"battery", L"x", L"", L"oasis"}));
    EXPECT_EQ(add.tooShort, (std::vector<std::wstring>{L"a.b", L"abc"}));
}

TEST(MapNamesFromEntries, CutsTheLastFourCharactersWhateverTheyAre) {
    // No extension check: "readme" loses "adme".
    MapNamesToAdd add = MapNamesFromEntries({L"readme", L"map.zip"});
    EXPECT_EQ(add.names, (std::vector<std::wstring>{L"re", L"map"}));
    EXPECT_TRUE(add.tooShort.empty());
}

TEST(ScriptDirectoryOf, AppendsOneSeparatorOnlyWhenMissing) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"c:\\", L"c:\\"}, {L"c:\\maps", L"c:\\maps\\"}, {L"c:\\maps\\et", L"c:\\maps\\et\\"}};
    for (const auto& [in, want] : cases) EXPECT_EQ(ScriptDirectoryOf(in), want);
}

}  // namespace
}  // namespace zindle
