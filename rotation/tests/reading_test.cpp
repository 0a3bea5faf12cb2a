// Scripts read back: what the writer wrote, the game's own cycles, a long
// chain, and what is no rotation at all.
#include <gtest/gtest.h>

#include <string>

#include "rotation/files/file_system.h"
#include "rotation/reading/rotation_reading.h"
#include "rotation/reading/script_reader.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_format.h"
#include "test_support.h"

namespace zindle {
namespace {

using test::WriteBytes;

// Writes scripts with WriteRotationScript into the test folder and reads them back through
// ReadRotationFile with the system's file and package access.
class Reading : public test::WriterTest {
protected:
    ReadOutcome Read(const std::string& name) {
        return ReadRotationFile(Dir() + kSeparator + name, SystemFiles(), SystemPackages());
    }
    // Writes the bytes exactly as given, so a test controls line ends, file name and extension.
    ReadOutcome ReadText(const std::string& text, const std::string& name = "rot.cfg") {
        WriteBytes(dir_ / name, text);
        return Read(name);
    }
    // Fills a job, writes it through host_ and expects it written; the job is returned so a read
    // can be compared with what was asked.
    ScriptJob Written(RotationStyle style, RotationList rotation, const std::string& name) {
        ScriptJob job;
        job.style = style;
        job.rotation = std::move(rotation);
        job.configName = name;
        job.scriptDirectory = Dir();
        job.campaignNumber = "1";
        CompletionNotice notice = WriteRotationScript(job, host_);
        EXPECT_EQ(notice.outcome, NoticeOutcome::Written) << notice.text;
        return job;
    }
    // Shared by every Written call, so an answer set before writing becomes the campaign's
    // description.
    test::RecordingHost host_;
};

std::string Stock(const std::string& name) { return test::ReadBytes(test::fs::path(ZINDLE_TEST_SCRIPT_DIR) / name); }

// Each cycle style, with a rotation repeating oasis and with a single map, must read back as the
// same style, the same entries with the repeat kept, the name without .cfg, and no notes or
// left-out entries.
TEST_F(Reading, EachCycleStyleReadsBackAsWritten) {
    const RotationList maps = {"oasis", "battery", "goldrush", "oasis", "sw_goldrush_te"};
    for (RotationStyle style :
         {RotationStyle::ObjectiveCycle, RotationStyle::AbStopwatch, RotationStyle::AbbaStopwatch}) {
        for (const RotationList& rotation : {maps, RotationList{"radar"}}) {
            ScriptJob job = Written(style, rotation, "cycle");
            ReadOutcome read = Read("cycle.cfg");
            ASSERT_TRUE(read.reading) << read.refusal;
            EXPECT_EQ(read.reading->job.style, style);
            EXPECT_EQ(read.reading->job.rotation, job.rotation);
            EXPECT_EQ(read.reading->job.configName, "cycle");
            EXPECT_TRUE(read.reading->notes.empty());
            EXPECT_TRUE(read.reading->leftOut.empty());
        }
    }
}

// Stock scripts of game types 5 and 6 are still read as Objective Cycle, with one note naming the
// differing game type.
TEST_F(Reading, TheGamesStockCyclesReadAsObjectiveCycles) {
    const RotationList stock = {"oasis", "battery", "goldrush", "railgun", "fueldump", "radar"};
    const struct {
        const char* file;
        const char* note;
    } cases[] = {
        {"objectivecycle.cfg", nullptr},
        {"lmscycle.cfg", "The script plays game type 5; it was read as Objective Cycle, which plays game type 2."},
        {"mapvotecycle.cfg", "The script plays game type 6; it was read as Objective Cycle, which plays game type 2."},
    };
    for (const auto& c : cases) {
        ReadOutcome read = ReadText(Stock(c.file), c.file);
        ASSERT_TRUE(read.reading) << c.file << ": " << read.refusal;
        EXPECT_EQ(read.reading->job.style, RotationStyle::ObjectiveCycle) << c.file;
        EXPECT_EQ(read.reading->job.rotation, stock) << c.file;
        EXPECT_EQ(read.reading->notes, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{})
            << c.file;
    }
}

// 2000 ABBA entries; k % 37 makes many names share a prefix while the _k suffix keeps each one
// distinct.
TEST_F(Reading, ATwoThousandEntryChainReadsWhole) {
    RotationList rotation;
    for (int k = 0; k < 2000; ++k) rotation.push_back("map_" + std::to_string(k % 37) + "_" + std::to_string(k));
    Written(RotationStyle::AbbaStopwatch, rotation, "long");
    ReadOutcome read = Read("long.cfg");
    ASSERT_TRUE(read.reading) << read.refusal;
    EXPECT_EQ(read.reading->job.style, RotationStyle::AbbaStopwatch);
    EXPECT_EQ(read.reading->job.rotation, rotation);
}

TEST_F(Reading, CampaignsReadBackFromBothStartLinesAndFromThePackage) {
    // A description holding quotes, a backslash and a tab must read back unchanged.
    host_.answer = "Two \"quoted\" maps\\ and\ta tab";
    ScriptJob job = Written(RotationStyle::Campaign, {"oasis", "et_ice", "radar"}, "Gresh");
    // The name Gresh was written as gresh.cfg, in lower case.
    const std::string newStart = test::ReadBytes(dir_ / "gresh.cfg");
    // An older start form: d_initial plays oasis first, and d1 then starts cmpgn_gresh1 and sets
    // itself as the next campaign.
    const std::string oldStart =
        "set d1 \"campaign cmpgn_gresh1 ; set nextcampaign vstr d1\"\r\n"
        "set d_initial \"set g_gametype 4 ; map oasis ; set nextcampaign vstr d1\"\r\n"
        "vstr d_initial\r\n";
    // The campaign is cmpgn_gresh1 each time: from gresh.cfg the script's name gresh leaves the
    // number 1, from gre.cfg it leaves sh1, and gresh1.pk3 read alone splits off its trailing
    // digits.
    const struct {
        const char* file;
        std::string text;
        std::string name, number;
    } cases[] = {
        {"gresh.cfg", newStart, "gresh", "1"},
        {"gresh.cfg", oldStart, "gresh", "1"},
        {"gre.cfg", newStart, "gre", "sh1"},  // the script's name goes first
        {"gresh1.pk3", "", "gresh", "1"},     // no script: the trailing digits are the number
    };
    for (const auto& c : cases) {
        // A case without text reads gresh1.pk3 as it lies in the folder, with no script written
        // for it.
        ReadOutcome read = c.text.empty() ? Read(c.file) : ReadText(c.text, c.file);
        ASSERT_TRUE(read.reading) << c.file << ": " << read.refusal;
        const RotationReading& r = *read.reading;
        EXPECT_EQ(r.job.style, RotationStyle::Campaign);
        EXPECT_EQ(r.job.rotation, job.rotation) << c.file;
        EXPECT_EQ(r.job.configName, c.name) << c.file;
        EXPECT_EQ(r.job.campaignNumber, c.number) << c.file;
        EXPECT_EQ(r.description, *host_.answer) << c.file;
        EXPECT_TRUE(r.notes.empty() && r.leftOut.empty()) << c.file;
    }
}

TEST_F(Reading, APackageFoundByItsShortNameAndOneWithoutACampaign) {
    // Another package defines the campaign the script starts.
    WriteBytes(dir_ / "pack.pk3", BuildZipArchive({{"maps/x.bsp", "x"},
                                                   {"scripts/one.campaign",
                                                    "{ name \"one\" shortname \"cmpgn_rot7\" maps \"a;b\" }\n"
                                                    "{ shortname \"other\" maps \"c\" }"}},
                                                  DosTime{}));
    // The file name rot is matched against cmpgn_rot7, leaving 7 as the number; the maps come from
    // that campaign's maps field, a;b.
    ReadOutcome read = ReadText("set d1 \"set g_gametype 4 ; map a ; campaign cmpgn_rot7\"\r\nvstr d1\r\n");
    ASSERT_TRUE(read.reading) << read.refusal;
    EXPECT_EQ(read.reading->job.rotation, (RotationList{"a", "b"}));
    EXPECT_EQ(read.reading->job.configName, "rot");
    EXPECT_EQ(read.reading->job.campaignNumber, "7");

    // Read directly, the package takes its first campaign and says in a note that there were two.
    read = Read("pack.pk3");
    ASSERT_TRUE(read.reading) << read.refusal;
    EXPECT_EQ(read.reading->notes,
              std::vector<std::string>{"The package defines 2 campaigns; the first, cmpgn_rot7, was read."});

    // A package with maps but no campaign gives no reading, yet is flagged as a map package.
    WriteBytes(dir_ / "maps.pk3", BuildZipArchive({{"maps/x.bsp", "x"}}, DosTime{}));
    read = Read("maps.pk3");
    EXPECT_FALSE(read.reading);
    EXPECT_TRUE(read.mapPackage);
}

// The console's own rules: what it splits, hides and cuts.
TEST_F(Reading, ConsoleRulesDecideWhatTheChainDoes) {
    const std::string cut(1100, ' ');
    // Each text must read to the given maps: commands in any case, seta, unquoted words joined, LF
    // or CR line ends, comments on and between lines, and, when several lines run vstr, the last
    // one starts the chain.
    const struct {
        const char* why;
        std::string text;
        std::vector<std::string> maps;
    } cases[] = {
        {"LF line ends, other cases, extra words and commands",
         "SET D1 \"Set G_GameType 2;Map oasis;echo hi;set nextmap vstr D2\"\nseta d2 set g_gametype 2 \"; map\" radar "
         "\"; set nextmap vstr d1\"\nVSTR d1",
         {"oasis", "radar"}},
        {"CR line ends and comments between the lines",
         "// a rotation\rset d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d1\" // d1\r/* vstr d9 */vstr d1\r",
         {"oasis"}},
        {"the last vstr line starts the chain",
         "set a \"set g_gametype 2 ; map oasis ; set nextmap vstr a\"\nset b \"set g_gametype 2 ; map radar ; set "
         "nextmap vstr b\"\nvstr a\nvstr b\n",
         {"radar"}},
    };
    for (const auto& c : cases) {
        ReadOutcome read = ReadText(c.text);
        ASSERT_TRUE(read.reading) << c.why << ": " << read.refusal;
        EXPECT_EQ(read.reading->job.rotation, c.maps) << c.why;
    }
}

TEST_F(Reading, EntriesTheWriterWouldRefuseAreNamedAndLeftOut) {
    // d2's entry holds a backslash: it is left out with its reason, yet its nextmap is still
    // followed, so battery after it is read.
    ReadOutcome read = ReadText(
        "set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d2\"\r\n"
        "set d2 \"set g_gametype 2 ; map maps\\radar ; set nextmap vstr d3\"\r\n"
        "set d3 \"set g_gametype 2 ; map battery ; set nextmap vstr d1\"\r\n"
        "vstr d1\r\n");
    ASSERT_TRUE(read.reading) << read.refusal;
    EXPECT_EQ(read.reading->job.rotation, (RotationList{"oasis", "battery"}));
    ASSERT_EQ(read.reading->leftOut.size(), 1u);
    EXPECT_EQ(read.reading->leftOut[0].entry, "maps\\radar");
    // The summary gives the count and each left-out entry after its reason, lines joined by CRLF.
    EXPECT_EQ(LeftOutText(read.reading->leftOut),
              "1 map entry was left out: zindle would not write them.\r\n- holds \"\\\", which the game reads as a "
              "folder and no map file name holds: maps\\radar");
}

TEST_F(Reading, WhatIsNoRotationIsRefusedWithTheLine) {
    const std::string objective = "set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d2\"\r\n";
    // Each level runs the next one a hundred times: 100^6 runs of the last.
    std::string fanOut;
    // Six levels, each running the next 100 times: v7 would run 100^6 = 10^12 times, and the
    // reader is expected to refuse rather than run them.
    for (int level = 1; level <= 6; ++level) {
        fanOut += "set v" + std::to_string(level) + " \"";
        for (int k = 0; k < 100; ++k) fanOut += "vstr v" + std::to_string(level + 1) + ";";
        fanOut += "\"\r\n";
    }
    fanOut += "set v7 \"echo\"\r\nvstr v1\r\n";
    // Each refusal must carry its phrase, most with a line number: an unset d2 or an exec leaves
    // the file, // inside a quoted value hides what follows, 1000 spaces cut the line before its
    // nextmap, d2 looping to itself goes back into the middle, and oasis gets a map_restart round
    // where radar gets none.
    const struct {
        const char* why;
        std::string name, text, says;
    } cases[] = {
        {"a chain that runs its variables over and over", "rot.cfg", fanOut,
         "runs more commands than the script could hold"},
        {"empty file", "rot.cfg", "", "no line starts a chain"},
        {"no chain", "rot.cfg", "set g_gametype 2\r\nmap oasis\r\n", "no line starts a chain"},
        {"a loop that never reaches a map", "rot.cfg", "set d1 \"vstr d2\"\r\nset d2 \"vstr d1\"\r\nvstr d1\r\n",
         "without end and never reaches a map"},
        {"a chain that leaves the file", "rot.cfg", objective + "vstr d1\r\n",
         "runs \"d2\", which this script does not set (it leaves the file) (line 1)"},
        {"a chain that runs another script", "rot.cfg",
         "set d1 \"set g_gametype 2 ; map oasis ; exec next.cfg\"\r\nvstr d1\r\n", "leaves the file (line 1)"},
        {"a comment hides the next map", "rot.cfg",
         "set d1 \"set g_gametype 2\"\r\nset d2 \"vstr d1 ; map x//y ; set nextmap vstr d2\"\r\nvstr d2\r\n",
         "sets no next map, so the rotation stops there (line 2)"},
        {"a line cut before its next map", "rot.cfg",
         "set d1 \"set g_gametype 2 ; map oasis ;" + std::string(1000, ' ') + "set nextmap vstr d1\"\r\nvstr d1\r\n",
         "sets no next map"},
        {"a chain that goes back into its middle", "rot.cfg",
         objective + "set d2 \"set g_gametype 2 ; map radar ; set nextmap vstr d2\"\r\nvstr d1\r\n",
         "goes back to \"vstr d2\", not to the line that starts it (line 2)"},
        {"stopwatch rounds of mixed counts", "rot.cfg",
         "set d1 \"set g_gametype 3 ; map oasis ; set nextmap vstr d2\"\r\n"
         "set d2 \"map_restart 0 ; set nextmap vstr d3\"\r\n"
         "set d3 \"set g_gametype 3 ; map radar ; set nextmap vstr d1\"\r\nvstr d1\r\n",
         "radar plays one round in game type 3;"},
        {"binary junk", "rot.cfg",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0vstr d1\0\xff\xfe",
                     16),
         "no line starts a chain"},
        {"another kind of file", "rot.txt", "oasis\r\n", "is neither"},
        {"a package that is no zip", "rot.pk3", std::string(300, 'z'), "Could not read the package"},
        {"a campaign script without its package", "rot.cfg",
         "set d1 \"set g_gametype 4 ; map a ; campaign cmpgn_rot1\"\r\nvstr d1\r\n",
         "starts the campaign cmpgn_rot1, but no package in"},
        {"a campaign script that names no campaign", "rot.cfg", "set d1 \"set g_gametype 4 ; map a\"\r\nvstr d1\r\n",
         "starts no campaign (line 2)"},
        {"no such file", "missing.cfg", "", "There is no such file."},
    };
    // The binary case gives its length, 16, because its bytes hold NULs that would otherwise end
    // the string; missing.cfg is never written, so it is read as is.
    for (const auto& c : cases) {
        ReadOutcome read = c.name == "missing.cfg" ? Read(c.name) : ReadText(c.text, c.name);
        EXPECT_FALSE(read.reading) << c.why;
        EXPECT_NE(read.refusal.find(c.says), std::string::npos) << c.why << ": " << read.refusal;
    }
}

}  // namespace
}  // namespace zindle
