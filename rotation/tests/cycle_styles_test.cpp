// The three cycle styles: the worked example byte for byte, the edge cases of
// the chain, and the notice.
#include <gtest/gtest.h>

#include "rotation/files/file_system.h"
#include "rotation/writer/write_rotation_script.h"
#include "test_support.h"

namespace zindle {
namespace {

using test::CrLfLines;
using test::ReadBytes;

// Fixture that writes one cycle-style job at a time into the test folder, leaving campaignNumber
// at its default.
class CycleStyles : public test::WriterTest {
protected:
    CompletionNotice Write(RotationStyle style, RotationList rotation, const std::string& name = "GreshAll.cfg") {
        ScriptJob job;
        job.rotation = std::move(rotation);
        job.style = style;
        job.configName = name;
        job.scriptDirectory = Dir();
        return WriteRotationScript(job, host_);
    }
    // Reads a written script back; greshall.cfg is the file that the default name GreshAll.cfg
    // produces.
    std::string Script(const std::string& file = "greshall.cfg") { return ReadBytes(dir_ / file); }
    test::RecordingHost host_;
};

const RotationList kExample = {"oasis", "battery", "goldrush"};

// Each style's three-map script must match its golden file byte for byte. The notice shows the
// style's word and the name as typed rather than the file name, and no temporary file is left
// beside the script.
TEST_F(CycleStyles, WorkedExampleMatchesGoldenFilesAndNotice) {
    const struct {
        RotationStyle style;
        const char* golden;
        const char* word;
    } cases[] = {
        {RotationStyle::ObjectiveCycle, "objective.cfg", "Objective Cycle"},
        {RotationStyle::AbStopwatch, "ab_stopwatch.cfg", "AB StopWatch"},
        {RotationStyle::AbbaStopwatch, "abba_stopwatch.cfg", "ABBA StopWatch"},
    };
    for (const auto& c : cases) {
        CompletionNotice notice = Write(c.style, kExample);
        EXPECT_EQ(Script(), test::Golden(c.golden)) << c.golden;
        EXPECT_EQ(notice.icon, NoticeIcon::Exclamation);
        EXPECT_EQ(notice.text,
                  std::string(c.word) + "\r\n\r\n" + Dir() + kSeparator + "GreshAll.cfg\r\nHas Been Created");
        EXPECT_EQ(test::ListNames(dir_), std::vector<std::string>{"greshall.cfg"}) << "no temporary file left";
    }
    EXPECT_TRUE(host_.prompts.empty()) << "the cycle styles ask nothing";
}

// An empty rotation still writes the closing vstr d1 line and no set lines. With one map,
// ObjectiveCycle points d1 back at itself. AbStopwatch uses two variables per map and
// AbbaStopwatch four; the extra variables only map_restart and advance StopwatchRound.
TEST_F(CycleStyles, SingleAndEmptyRotations) {
    const struct {
        RotationStyle style;
        RotationList rotation;
        std::vector<std::string> lines;
    } cases[] = {
        {RotationStyle::ObjectiveCycle, {}, {"vstr d1"}},
        {RotationStyle::AbStopwatch, {}, {"vstr d1"}},
        {RotationStyle::AbbaStopwatch, {}, {"vstr d1"}},
        {RotationStyle::ObjectiveCycle,
         {"oasis"},
         {"set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d1\"", "vstr d1"}},
        {RotationStyle::AbStopwatch,
         {"oasis"},
         {"set d1 \"set g_gametype 3 ; map oasis ; set nextmap vstr d2 ; sets StopwatchRound 1;\"",
          "set d2 \"map_restart 0; set nextmap vstr d1 ; sets StopwatchRound 2;\"", "vstr d1"}},
        {RotationStyle::AbbaStopwatch,
         {"oasis"},
         {"set d1 \"set g_gametype 3 ; map oasis ; set nextmap vstr d2 ; sets StopwatchRound 1;\"",
          "set d2 \"map_restart 0; set nextmap vstr d3 ; sets StopwatchRound 2;\"",
          "set d3 \"map_restart 0; set nextmap vstr d4 ; sets StopwatchRound 3;\"",
          "set d4 \"map_restart 0; set nextmap vstr d1 ; sets StopwatchRound 4;\"", "vstr d1"}},
        // Duplicates each get their own chain variables.
        {RotationStyle::ObjectiveCycle,
         {"oasis", "fueldump", "oasis"},
         {"set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d2\"",
          "set d2 \"set g_gametype 2 ; map fueldump ; set nextmap vstr d3\"",
          "set d3 \"set g_gametype 2 ; map oasis ; set nextmap vstr d1\"", "vstr d1"}},
    };
    for (const auto& c : cases) {
        CompletionNotice notice = Write(c.style, c.rotation);
        EXPECT_EQ(notice.icon, NoticeIcon::Exclamation) << notice.text;
        EXPECT_EQ(Script(), CrLfLines(c.lines));
    }
}

// 25 maps under AbbaStopwatch give 25 × 4 = 100 chain variables. Line n must start with set dn and
// name vstr dn+1, d100 must point back to d1, and the script must then end with vstr d1.
TEST_F(CycleStyles, LongRotationChainsWithoutGapsAndBackToStart) {
    RotationList rotation;
    for (int i = 0; i < 25; ++i) rotation.push_back("m" + std::to_string(i));
    Write(RotationStyle::AbbaStopwatch, rotation);
    std::string script = Script();
    // 100 chain lines, numbered 1..100, each pointing at the next; the last at d1.
    size_t pos = 0;
    for (int n = 1; n <= 100; ++n) {
        std::string head = "set d" + std::to_string(n) + " \"";
        ASSERT_EQ(script.compare(pos, head.size(), head), 0) << "line " << n;
        size_t end = script.find("\r\n", pos);
        std::string line = script.substr(pos, end - pos);
        // The trailing space stops vstr d1 from matching inside vstr d10 or vstr d100.
        std::string next = "vstr d" + std::to_string(n == 100 ? 1 : n + 1) + " ";
        EXPECT_NE(line.find(next), std::string::npos) << line;
        pos = end + 2;
    }
    EXPECT_EQ(script.substr(pos), "vstr d1\r\n");
}

// Removal of .cfg is case-exact, so My.CFG keeps its extension and gains another. a.cfgb.cfg loses
// both occurrences, giving ab.cfg.
TEST_F(CycleStyles, FileNameFromConfigNameAndNoticeShowsNameAsTyped) {
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {{"GreshAll", "greshall.cfg"}, {"My.CFG", "my.cfg.cfg"}, {"a.cfgb.cfg", "ab.cfg"}};
    for (const auto& c : cases) {
        CompletionNotice notice = Write(RotationStyle::ObjectiveCycle, {"oasis"}, c.typed);
        EXPECT_TRUE(test::fs::exists(dir_ / c.file)) << c.file;
        EXPECT_EQ(notice.text, "Objective Cycle\r\n\r\n" + Dir() + kSeparator + c.typed + "\r\nHas Been Created");
    }
}

// A trailing separator is not doubled: the notice and the file match those from a directory
// without one.
TEST_F(CycleStyles, DirectoryWithOrWithoutSeparatorGivesTheSameResult) {
    ScriptJob job{{"oasis"}, RotationStyle::ObjectiveCycle, "GreshAll", Dir() + kSeparator, ""};
    CompletionNotice notice = WriteRotationScript(job, host_);
    EXPECT_EQ(notice.text, "Objective Cycle\r\n\r\n" + Dir() + kSeparator + "GreshAll\r\nHas Been Created");
    EXPECT_EQ(test::ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
}

// A one-map script replaces the earlier twelve-variable ABBA chain outright, with nothing of the
// first left.
TEST_F(CycleStyles, SecondWriteReplacesTheFirstCompletely) {
    Write(RotationStyle::AbbaStopwatch, kExample);
    Write(RotationStyle::ObjectiveCycle, {"oasis"});
    EXPECT_EQ(Script(), CrLfLines({"set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d1\"", "vstr d1"}));
    EXPECT_EQ(test::ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
}

TEST_F(CycleStyles, DirectoryNameOutsideTheCodePageWorks) {
    // Cyrillic, Greek and an emoji: on Windows no ANSI code page holds them all,
    // so this only works when paths go through the W forms.
    auto sub = dir_ / test::PathOf("\xD0\xBA\xCE\xA9\xF0\x9F\x98\x80");
    test::fs::create_directory(sub);
    ScriptJob job{kExample, RotationStyle::ObjectiveCycle, "GreshAll.cfg", test::Utf8Of(sub), ""};
    EXPECT_EQ(WriteRotationScript(job, host_).icon, NoticeIcon::Exclamation);
    // The script lands in the subfolder with the same bytes as in a plain folder.
    EXPECT_EQ(ReadBytes(sub / "greshall.cfg"), test::Golden("objective.cfg"));
}

}  // namespace
}  // namespace zindle
