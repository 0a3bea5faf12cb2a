// zindle-cli --check DIR: one fixture folder per finding, each a clean
// folder plus the fault.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "cli/tests/cli_test.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/folder_check.h"
#include "rotation/packages/package_source.h"
#include "rotation/zip/zip_format.h"

namespace zindle {
namespace {

using Names = std::vector<std::string>;

// Builds a minimal arena script whose map and longname are both the given name; a campaign map
// with no such script only draws a warning.
std::string Arena(const std::string& map) { return "{\n  map \"" + map + "\"\n  longname \"" + map + "\"\n}\n"; }
// Builds a well-formed campaign block of type wolfmp; maps is a semicolon-separated list, and
// extra is spliced in just before the closing brace so a case can add one faulty key.
std::string Campaign(const std::string& shortname, const std::string& maps, const std::string& extra = "") {
    return "{\n  name \"" + shortname + "\"\n  shortname \"" + shortname + "\"\n  description \"d\"\n  maps \"" + maps +
           "\"\n  mapTC 374 374\n  type \"wolfmp\"\n" + extra + "}\n";
}

// The name goes through u8path so a UTF-8 package name reaches the file system as those bytes;
// every archive gets the same default DosTime.
void PutPackage(const test::fs::path& dir, const std::string& name, const std::vector<ZipEntry>& entries) {
    test::WriteBytes(dir / test::fs::u8path(name), BuildZipArchive(entries, DosTime{}));
}

class CliCheck : public test::CliTest {
protected:
    // Stock-like packages with arenas, a map pack, and one campaign of this
    // program's making: nothing to report.
    void PutClean() {
        // The clean folder has 3 packages and 1 campaign file, which is what the summary of a
        // clean run counts.
        Put("pak0.pk3", {{"maps/oasis.bsp", "o"},
                         {"maps/battery.bsp", "b"},
                         {"scripts/oasis.arena", Arena("oasis")},
                         {"scripts/battery.arena", Arena("battery")}});
        Put("goldmap.pk3", {{"maps/GoldMap.bsp", "g"}, {"scripts/goldmap.arena", Arena("goldmap")}});
        // This campaign file is the 26th in the "10" case, and its shortname cmpgn_base1 is what
        // the "11" case pairs with cmpgn_base2.
        Put("base1.pk3", {{"scripts/base1.campaign", Campaign("cmpgn_base1", "oasis;goldmap;radar")}});
    }
    void Put(const std::string& name, const std::vector<ZipEntry>& entries) { PutPackage(dir_, name, entries); }
    static Names Lines(const std::string& text) {
        Names lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Each case rebuilds the folder as the clean set plus one fault, then checks the exit code, an
// empty err, that every line but the last starts with "level: package: " for a listed package,
// that some line holds the expected text, and that the last line is the summary.
TEST_F(CliCheck, EachFindingNamesItsPackage) {
    std::vector<ZipEntry> many;
    // Starting at 10 gives every id two digits, so each file name "id.campaign" is 51 bytes; 25 ×
    // (51 + 1) plus 14 + 1 for base1.campaign makes the reported 1315, counting one byte beyond
    // each name's length.
    for (int i = 0; i < 25; ++i) {
        const std::string id = "a_campaign_with_a_rather_long_file_name_" + std::to_string(10 + i);
        many.push_back({"scripts/" + id + ".campaign", Campaign(id, "oasis")});
    }
    // The shared path for cases that need only one campaign file; the lambdas capture it by
    // reference.
    const std::string c = "scripts/c.campaign";
    const struct {
        const char* fixture;
        std::function<void(const test::fs::path&)> put;
        const char* level;
        Names packages;  // every finding names one of these
        const char* says;
        int exit;
    } cases[] = {
        {"1 deleted name",
         [](const test::fs::path& d) {
             // The name holds bytes above 126, which the map-check test shows make the server
             // delete the package at start.
             PutPackage(d, "caf\xC3\xA9.pk3", {{"maps/cafe.bsp", "c"}});
         },
         "error",
         {"caf\xC3\xA9.pk3"},
         "the server deletes this package at start",
         kCliRefused},
        {"2 bad escape",
         [&](const test::fs::path& d) {
             PutPackage(d, "c.pk3", {{c, "{\n name \"a\\qb\"\n}\n"}});
         },
         "error",
         {"c.pk3"},
         "line 2: an unknown escape \\q",
         kCliRefused},
        {"2 value over 1,020 bytes",
         [&](const test::fs::path& d) {
             // The image value is 1,021 bytes, one past the 1,020 the finding names.
             PutPackage(d, "c.pk3", {{c, Campaign("c", "oasis", "  image \"" + std::string(1021, 'i') + "\"\n")}});
         },
         "error",
         {"c.pk3"},
         "longer than 1,020 bytes",
         kCliRefused},
        {"2 unclosed block",
         [&](const test::fs::path& d) {
             // The opening brace has no match before the end of the file.
             PutPackage(d, "c.pk3", {{c, "{\n shortname \"c\"\n"}});
         },
         "error",
         {"c.pk3"},
         "never closed",
         kCliRefused},
        {"2 eleven maps",
         [&](const test::fs::path& d) {
             // The same map eleven times is counted as 11 maps.
             PutPackage(d, "c.pk3",
                        {{c, Campaign("c", "oasis;oasis;oasis;oasis;oasis;oasis;oasis;oasis;oasis;oasis;oasis")}});
         },
         "error",
         {"c.pk3"},
         "has 11 maps",
         kCliRefused},
        {"3 no wolfmp",
         [&](const test::fs::path& d) {
             // Unquoted values on one line still parse; only the type, wolfsp, is at fault.
             PutPackage(d, "c.pk3", {{c, "{ shortname c maps oasis type \"wolfsp\" }"}});
         },
         "error",
         {"c.pk3"},
         "without wolfmp",
         kCliRefused},
        {"3 next key",
         [&](const test::fs::path& d) {
             PutPackage(d, "c.pk3", {{c, Campaign("c", "oasis", "  next \"d\"\n")}});
         },
         "error",
         {"c.pk3"},
         "holds a next key",
         kCliRefused},
        {"4 path of 64 bytes",
         [](const test::fs::path& d) {
             // "scripts/" (8) + 47 + ".campaign" (9) makes a path of exactly 64 bytes.
             PutPackage(d, "p.pk3", {{"scripts/" + std::string(47, 'p') + ".campaign", Campaign("p", "oasis")}});
         },
         "error",
         {"p.pk3"},
         "is 64 bytes long",
         kCliRefused},
        {"5 map no package holds",
         [&](const test::fs::path& d) {
             // ghost has no .bsp in any package, while oasis does.
             PutPackage(d, "c.pk3", {{c, Campaign("c", "oasis;ghost")}});
         },
         "error",
         {"c.pk3"},
         "map ghost: no package in the folder holds maps/ghost.bsp",
         kCliRefused},
        {"5 map with a control byte",
         [&](const test::fs::path& d) {
             // The script text holds backslash-1, which the reader turns into byte 1; the finding
             // prints it back as \x01.
             PutPackage(d, "c.pk3", {{c, Campaign("c", "gh\\1ost")}});
         },
         "error",
         {"c.pk3"},
         "map gh\\x01ost: no package in the folder holds maps/gh\\x01ost.bsp",
         kCliRefused},
        {"5 map name of 55 bytes",
         [&](const test::fs::path& d) {
             // The .bsp exists and an arena names it, so only the 55-byte length is at fault.
             const std::string map(55, 'm');
             PutPackage(d, "m.pk3", {{"maps/" + map + ".bsp", "m"}, {"scripts/m.arena", Arena(map)}});
             PutPackage(d, "c.pk3", {{c, Campaign("c", map)}});
         },
         "error",
         {"c.pk3"},
         "is 55 bytes long",
         kCliRefused},
        {"6 unreadable package",
         [](const test::fs::path& d) { test::WriteBytes(d / "bad.pk3", "not a zip"); },
         "warning",
         {"bad.pk3"},
         "cannot be read (not a zip archive",
         kCliWritten},
        {"7 campaign map without arena",
         [&](const test::fs::path& d) {
             // plain.bsp exists but no arena names it: a warning, so the exit stays 0.
             PutPackage(d, "plain.pk3", {{"maps/plain.bsp", "p"}});
             PutPackage(d, "c.pk3", {{c, Campaign("c", "oasis;plain")}});
         },
         "warning",
         {"c.pk3"},
         "map plain: no scripts/*.arena file names it",
         kCliWritten},
        {"8 shared shortname",
         [](const test::fs::path& d) {
             // Two packages use shortname "same"; findings may name either, and the text points at
             // the one in dupb.pk3.
             PutPackage(d, "dupa.pk3", {{"scripts/dupa.campaign", Campaign("same", "oasis")}});
             PutPackage(d, "dupb.pk3", {{"scripts/dupb.campaign", Campaign("same", "battery")}});
         },
         "warning",
         {"dupa.pk3", "dupb.pk3"},
         "(the one in dupb.pk3)",
         kCliWritten},
        {"9 arena syntax error",
         [](const test::fs::path& d) {
             PutPackage(d, "arena.pk3", {{"maps/a1.bsp", "a"}, {"scripts/a.arena", Arena("a1") + "{\n map \"a2\n}\n"}});
         },
         "warning",
         {"arena.pk3"},
         "scripts/a.arena line 6: a line break inside a quoted value",
         kCliWritten},
        {"10 campaign names over 1,024 bytes",
         [&](const test::fs::path& d) { PutPackage(d, "many.pk3", many); },
         "warning",
         {"many.pk3", "base1.pk3"},
         "the names of the folder's 26 campaign files take 1315 bytes",
         kCliWritten},
        {"11 old versions",
         [](const test::fs::path& d) {
             // cmpgn_base2 next to cmpgn_base1 is reported as two versions of campaign base.
             PutPackage(d, "base2.pk3", {{"scripts/base2.campaign", Campaign("cmpgn_base2", "oasis")}});
         },
         "warning",
         {"base1.pk3", "base2.pk3"},
         "one of 2 versions of campaign base (base1.pk3, base2.pk3)",
         kCliWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Wiping the folder keeps one case's fault from reaching the next.
        test::fs::remove_all(dir_);
        test::fs::create_directory(dir_);
        PutClean();
        c.put(dir_);
        EXPECT_EQ(Run({"--check", Dir()}), c.exit);
        EXPECT_EQ(err_.str(), "");
        Names lines = Lines(out_.str());
        ASSERT_GE(lines.size(), 2u) << out_.str();
        bool said = false;
        // i + 1 < size leaves the summary line out of the per-finding checks.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            bool named = false;
            for (const std::string& p : c.packages)
                named = named || lines[i].rfind(c.level + (": " + p + ": "), 0) == 0;
            EXPECT_TRUE(named) << lines[i];
            said = said || lines[i].find(c.says) != std::string::npos;
        }
        EXPECT_TRUE(said) << out_.str();
        EXPECT_EQ(lines.back().rfind("checked ", 0), 0u) << lines.back();
    }
}

TEST_F(CliCheck, CleanFolderPrintsOnlyTheSummary) {
    PutClean();
    EXPECT_EQ(Run({"--check", Dir()}), kCliWritten);
    // Exact text: 3 packages, 1 campaign file, no findings, a single line on out.
    EXPECT_EQ(out_.str(), "checked 3 packages, 1 campaign file: 0 errors, 0 warnings\n");
    EXPECT_EQ(err_.str(), "");
}

// Folder of 5 packages (3 clean, a, b) and 2 campaign files; findings come in package order, a
// before b, and within b the errors come before the warning.
TEST_F(CliCheck, FindingsSortedByPackageThenKind) {
    PutClean();
    test::WriteBytes(dir_ / "a.pk3", "not a zip");
    Put("b.pk3", {{"maps/plain.bsp", "p"},
                  {"scripts/b.campaign", "{ shortname b maps \"plain;ghost\" next x } { maps oasis type wolfmp } x"}});
    EXPECT_EQ(Run({"--check", Dir()}), kCliRefused);
    EXPECT_EQ(Lines(out_.str()),
              (Names{"warning: a.pk3: cannot be read (not a zip archive (only 9 bytes)): the server skips it",
                     "error: b.pk3: scripts/b.campaign line 1: x after a block, where the game wants { or the end: the "
                     "server stops reading the file there and drops it",
                     "error: b.pk3: campaign b (scripts/b.campaign) has no type, so not wolfmp: the campaign command "
                     "cannot start it",
                     "error: b.pk3: campaign b (scripts/b.campaign) holds a next key: the server puts its value \"x\" "
                     "in place of the shortname; remove the key",
                     "error: b.pk3: campaign b (scripts/b.campaign): map ghost: no package in the folder holds "
                     "maps/ghost.bsp, so the server cannot load it",
                     "warning: b.pk3: campaign b (scripts/b.campaign): map plain: no scripts/*.arena file names it, so "
                     "it drops out of the campaign menus",
                     "checked 5 packages, 2 campaign files: 4 errors, 2 warnings"}));
}

// A missing folder, an unused --strict, a stray map name or no folder at all each give exit 2;
// only the first checks that a message is printed.
TEST_F(CliCheck, UsageAndFolderErrorsGiveStatusTwo) {
    EXPECT_EQ(Run({"--check", Dir() + kSeparator + "gone"}), kCliUsage);
    EXPECT_NE(err_.str().find("cannot list"), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(Run({"--check", Dir(), "--strict"}), kCliUsage);
    EXPECT_EQ(Run({"--check", Dir(), "oasis"}), kCliUsage);
    EXPECT_EQ(Run({"--check"}), kCliUsage);
}

}  // namespace
}  // namespace zindle
