/*
 * Checks the helpers behind the window's Add command and its boxes, with no window involved.
 * MapNamesFromEntries turns selected file-list entries into map names, reads packages through a
 * reader function and groups what it refuses by reason, in the order each reason is first met. The
 * text builders turn those groups, and a map-check report, into the lines a box shows. The
 * short-list helpers cut long lists by count or by characters and say how many entries were left
 * out. FakePackages stands in for the package reader and records each entry it is asked about, so
 * the tests can tell which entries were read.
 */
#include "editor/form/map_names.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/form/list_selection.h"
#include "editor/form/missing_maps_text.h"
#include "editor/form/short_lists.h"

namespace zindle {
namespace {

using Names = std::vector<std::wstring>;

// Packages by file name; a name not in the table is no package anyone asked for.
struct FakePackages {
    // Package contents by exact file name. Lookups are case-sensitive, so "Other.PK3" must be
    // spelt as it is selected.
    std::map<std::wstring, PackageMaps> held;
    // Every entry the reader was called with, in call order, duplicates included.
    std::vector<std::wstring> asked;
    // The returned reader captures this, so the FakePackages must outlive every call to it. A name
    // not in the table gives no maps and the reason "not found".
    PackageMapReader Reader() {
        return [this](const std::wstring& entry) {
            asked.push_back(entry);
            auto it = held.find(entry);
            return it == held.end() ? PackageMaps{{}, L"not found"} : it->second;
        };
    }
};

// Traced result: broken.pk3 gives nothing, battery is added by name, gresh1.pk3 holds no map, and
// mappack1.pk3 gives et_ice and Et_Beach (ET_ICE is not added again). radar.bsp loses its last
// four characters, Other.PK3 gives sub/deep, ab is too short, and supply.pk3 gives supply.
TEST(MapNamesFromEntries, PackagesAddTheirMapsOtherEntriesTheirNameWithoutFourCharacters) {
    FakePackages packages;
    packages.held = {
        {L"mappack1.pk3", {{L"et_ice", L"Et_Beach", L"ET_ICE"}, L""}},  // two maps, one listed twice
        {L"supply.pk3", {{L"supply"}, L""}},                            // the map named like its file
        {L"Other.PK3", {{L"sub/deep"}, L""}},                           // a map named otherwise
        {L"gresh1.pk3", {{}, L""}},                                     // a campaign package: no map
        {L"broken.pk3", {{}, L"not a zip archive"}},
        {L"broken2.pk3", {{}, L"not a zip archive"}},
    };
    // The entry marked true, battery.pk3, is added by its name without being read, as the
    // assertion message below says. Names that are not packages are not read either.
    const std::vector<FileListEntry> selected = {
        {L"broken.pk3"}, {L"battery.pk3", true}, {L"gresh1.pk3"},  {L"mappack1.pk3"}, {L"radar.bsp"}, {L"Other.PK3"},
        {L"ab"},         {L"supply.pk3"},        {L"broken2.pk3"},
    };
    MapNamesToAdd add = MapNamesFromEntries(selected, packages.Reader());
    EXPECT_EQ(add.names, (Names{L"battery", L"et_ice", L"Et_Beach", L"radar", L"sub/deep", L"supply"}));
    EXPECT_EQ(packages.asked,
              (Names{L"broken.pk3", L"gresh1.pk3", L"mappack1.pk3", L"Other.PK3", L"supply.pk3", L"broken2.pk3"}))
        << "the stock name and the other files are not read";
    // The refusals come in three groups, in the order each reason was first met. broken2.pk3 joins
    // the group that broken.pk3 opened, instead of starting a fourth.
    ASSERT_EQ(add.refused.size(), 3u);
    EXPECT_EQ(add.refused[0].reason, L"not a zip archive");
    EXPECT_EQ(add.refused[0].entries, (Names{L"broken.pk3", L"broken2.pk3"}));
    EXPECT_EQ(add.refused[1].reason, kHoldsNoMapReason);
    EXPECT_EQ(add.refused[1].entries, Names{L"gresh1.pk3"});
    EXPECT_EQ(add.refused[2].reason, kTooShortReason);
    EXPECT_EQ(add.refused[2].entries, Names{L"ab"});
}

// The optional third argument refuses names by a reason of its own. Its reasons are grouped in the
// same way as the built-in ones, and the too-short check still applies to names it lets through.
TEST(MapNamesFromEntries, RefusedNamesAreGroupedByReasonInTheOrderFirstMet) {
    FakePackages packages;
    packages.held = {{L"pack.pk3", {{L"good", L"bad one"}, L""}}};
    auto refusal = [](const std::wstring& name) -> std::optional<std::wstring> {
        if (name.find(L' ') != std::wstring::npos) return L"blank";
        if (name.find(L';') != std::wstring::npos) return L"semicolon";
        return std::nullopt;
    };
    MapNamesToAdd add = MapNamesFromEntries(
        {{L"a b.bsp"}, {L"ok.bsp"}, {L"x;y.bsp"}, {L"pack.pk3"}, {L"ab"}, {L"c d.bsp"}}, packages.Reader(), refusal);
    // "bad one" from pack.pk3 is refused with the other blank names, so only ok and good are
    // added.
    EXPECT_EQ(add.names, (Names{L"ok", L"good"}));
    ASSERT_EQ(add.refused.size(), 3u);
    EXPECT_EQ(add.refused[0].reason, L"blank");
    // A package's map is named with its package.
    EXPECT_EQ(add.refused[0].entries, (Names{L"a b.bsp", L"bad one (pack.pk3)", L"c d.bsp"}));
    EXPECT_EQ(add.refused[1].reason, L"semicolon");
    EXPECT_EQ(add.refused[2].reason, kTooShortReason);

    // The text is one heading, a blank line, and then for each group its reason with a colon,
    // followed by its entries joined with ", ". An empty list gives an empty string, so no box is
    // needed.
    EXPECT_EQ(RefusedEntriesText(add.refused),
              L"These entries were not added to the list of maps:\r\n\r\nblank:\r\na b.bsp, bad one (pack.pk3), c d.bsp"
              L"\r\nsemicolon:\r\nx;y.bsp\r\nshorter than four characters:\r\nab");
    EXPECT_EQ(RefusedEntriesText({}), L"");
}

// With 40 names, a limit of 3 shows map0 to map2 and "37 more" (40 − 3). A limit of 12 characters
// stops after map0, map1 and map2 (4 + 4 + 4), giving the same line. A first name longer than the
// limit is still shown, and two names under the default limits show in full.
TEST(ShortLists, CutByCountAndLengthGroupsCutByNumber) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("map" + std::to_string(i));
    EXPECT_EQ(ShortNameList(many, 3), "map0, map1, map2 and 37 more");
    EXPECT_EQ(ShortNameList(many, 100, 12), "map0, map1, map2 and 37 more") << "12 characters of names";
    EXPECT_EQ(ShortNameList(std::vector<std::string>{std::string(200, 'x'), "y"}, 12, 90),
              std::string(200, 'x') + " and 1 more")
        << "at least one name";
    EXPECT_EQ(ShortNameList(std::vector<std::string>{"a", "b"}), "a, b");

    // r1 is met twice, so it collects two p's in its first place. GroupedLines shows three groups.
    // The rest, r4 with one entry and r5 with two, are counted by entry as "3 more".
    std::vector<NameGroup<std::string>> groups;
    for (const char* reason : {"r1", "r2", "r1", "r3", "r4", "r5", "r5"})
        AddToGroup(groups, std::string(reason), std::string("p"));
    EXPECT_EQ(GroupedLines(groups, 3), "r1:\r\np, p\r\nr2:\r\np\r\nr3:\r\np\r\n... and 3 more for other reasons");
}

// Forty names with no package are cut to missing0 to missing10 and "29 more" (40 − 11). A map with
// a package pointer goes in the arena-file group, named with its package. Unreadable packages are
// grouped by problem, so a.pk3 and c.pk3 share one line.
TEST(MissingMapsBoxText, GroupsByReasonSoFortyMapsTakeAFewLines) {
    MapCheckReport report;
    report.folder = "c:\\maps\\";
    RotationList rotation;
    for (int i = 0; i < 40; ++i) rotation.push_back("missing" + std::to_string(i));
    for (const MapName& entry : rotation) report.missing.push_back({entry, nullptr});
    report.missing.push_back({"campaignmap", std::make_shared<const std::string>("pack.pk3")});
    for (const char* name : {"a.pk3", "b.pk3", "c.pk3"}) {
        PackageScan s;
        s.name = name;
        s.problem = name[0] == 'b' ? "a zip64 archive, which the game does not read" : "not a zip archive";
        report.unreadable.push_back(s);
    }
    std::string text = MissingMapsBoxText(report);
    EXPECT_EQ(text,
              "These maps of the rotation are missing from the packages (*.pk3) in\r\nc:\\maps\\\r\n\r\n"
              "No package in the folder holds maps/NAME.bsp for:\r\n"
              "missing0, missing1, missing2, missing3, missing4, missing5, missing6, missing7, missing8, missing9, "
              "missing10 and 29 more\r\n"
              "In a package, but no scripts/*.arena file names them, so the campaign menus cannot show them:\r\n"
              "campaignmap (pack.pk3)\r\n\r\n"
              "These packages could not be read:\r\n"
              "not a zip archive:\r\na.pk3, c.pk3\r\n"
              "a zip64 archive, which the game does not read:\r\nb.pk3\r\n\r\n"
              "The server cannot load a missing map (\"Can't find map\").\r\nWrite the configuration anyway?");
}

// The removed index is kept while it is still in range; otherwise the new last entry is chosen,
// and −1 when nothing is left. For example, removing index 2 of 3 leaves 2 entries, so 1 is
// selected.
TEST(SelectionAfterRemoval, TheEntryThatTookThePlaceOrTheNewLast) {
    struct Case {
        int removed, countAfter, want;
    };
    for (const Case& c : {Case{1, 2, 1}, Case{0, 2, 0}, Case{2, 2, 1}, Case{0, 0, -1}})
        EXPECT_EQ(SelectionAfterRemoval(c.removed, c.countAfter), c.want) << c.removed << " of " << c.countAfter + 1;
}

// One map is named in the singular, no map and an unreadable package each get their own wording,
// and a read problem replaces the map list.
TEST(PackageTipText, NamesTheMapsOrWhyThereAreNone) {
    EXPECT_EQ(PackageTipText(L"p.pk3", {{L"et_ice", L"et_beach"}, L""}), L"p.pk3 holds 2 maps: et_ice, et_beach");
    EXPECT_EQ(PackageTipText(L"p.pk3", {{L"supply"}, L""}), L"p.pk3 holds the map supply");
    EXPECT_EQ(PackageTipText(L"p.pk3", {{}, L""}), L"p.pk3 holds no map");
    EXPECT_EQ(PackageTipText(L"p.pk3", {{}, L"not a zip archive"}), L"p.pk3 cannot be read: not a zip archive");
}

// A path that already ends in a separator, such as the drive root, gets none added. Any other path
// gets exactly one.
TEST(ScriptDirectoryOf, AppendsOneSeparatorOnlyWhenMissing) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"c:\\", L"c:\\"}, {L"c:\\maps", L"c:\\maps\\"}, {L"c:\\maps\\et", L"c:\\maps\\et\\"}};
    for (const auto& [in, want] : cases) EXPECT_EQ(ScriptDirectoryOf(in), want);
}

}  // namespace
}  // namespace zindle
