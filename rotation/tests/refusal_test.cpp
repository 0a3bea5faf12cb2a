// Jobs refused before anything is written: entries the console would split,
// an empty campaign, text the code page cannot hold.
#include <gtest/gtest.h>

#include "rotation/writer/write_rotation_script.h"
#include "test_support.h"

namespace zindle {
namespace {

class Refusals : public test::WriterTest {
protected:
    void ExpectRefusedUntouched(const CompletionNotice& notice, const std::string& named) {
        EXPECT_EQ(notice.icon, NoticeIcon::Critical);
        EXPECT_NE(notice.text.find(named), std::string::npos) << notice.text;
        EXPECT_EQ(test::ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
        EXPECT_EQ(test::ReadBytes(dir_ / "greshall.cfg"), "earlier\r\n");
        EXPECT_TRUE(test::ListNames(temp_).empty());
    }
    void SetUp() override {
        WriterTest::SetUp();
        test::WriteBytes(dir_ / "greshall.cfg", "earlier\r\n");
    }
    test::RecordingHost host_;
};

const RotationStyle kStyles[] = {RotationStyle::ObjectiveCycle, RotationStyle::AbStopwatch,
                                 RotationStyle::AbbaStopwatch, RotationStyle::Campaign};

TEST_F(Refusals, EntriesTheConsoleWouldSplitAreRefusedInEveryStyle) {
    const char* unsafe[] = {
        "oasis;quit", "oa\"sis", "oa sis", "oa\tsis", "oasis\r", "oasis\n", "oa\x01sis", "oa\x7fsis",
        "oa\xC2\x85sis",      // NEL, a C1 control
        "oa\xC2\xA0sis",      // no-break space
        "oa\xE3\x80\x80sis",  // ideographic space
    };
    for (RotationStyle style : kStyles) {
        for (const char* entry : unsafe) {
            host_.prompts.clear();
            ScriptJob job{{"oasis", entry}, style, "GreshAll.cfg", Dir(), "1"};
            CompletionNotice notice = WriteRotationScript(job, host_);
            ExpectRefusedUntouched(notice, std::string("Map entry refused: ") + entry);
            EXPECT_TRUE(host_.prompts.empty());
        }
    }
}

TEST_F(Refusals, UnusualButHarmlessEntriesAreWritten) {
    for (RotationStyle style : kStyles) {
        ScriptJob job{{"oasis", "caf\xC3\xA9-[1.2]_x"}, style, "GreshAll.cfg", Dir(), "1"};
        EXPECT_EQ(WriteRotationScript(job, host_).icon, NoticeIcon::Exclamation);
    }
}

// One row per rule: the job, the text the notice must name, and whether the
// description prompt may have come before the refusal.
struct Refused {
    const char* rule;
    RotationStyle style;
    RotationList rotation;
    std::string name, number, description, named;
    bool afterPrompt = false;
};

RotationList Entries(size_t count, size_t length) {
    RotationList entries;
    for (size_t i = 0; i < count; ++i) entries.push_back(std::string(length - 1, 'm') + char('a' + i));
    return entries;
}

TEST_F(Refusals, EveryRuleRefusesBeforeWritingAndNamesTheText) {
    const auto O = RotationStyle::ObjectiveCycle;
    const auto C = RotationStyle::Campaign;
    const std::string longEntry(970, 'x');     // no line of 1,023 bytes holds it with its command
    const std::string stopwatchEntry(960, 'y');  // fits an objective line, not a stopwatch one
    const Refused cases[] = {
        {"empty name", O, {"oasis"}, "", "1", "", "Configuration name refused: \r\nIt is empty"},
        {"name only .cfg", O, {"oasis"}, ".cfg", "1", "", "is empty"},
        {"name of dots", O, {"oasis"}, "..", "1", "", "Configuration name refused: ..\r\nIt is only dots"},
        {"name a path", O, {"oasis"}, "../x", "1", "", "Configuration name refused: ../x"},
        {"name with backslash", C, {"oasis"}, "a\\b", "1", "", "Configuration name refused: a\\b"},
        {"name with colon", O, {"oasis"}, "c:x", "1", "", "Configuration name refused: c:x"},
        {"device name", O, {"oasis"}, "con", "1", "", "Configuration name refused: con\r\nIt is the name of a Windows device"},
        {"device with extension", O, {"oasis"}, "NUL.txt", "1", "", "Windows device"},
        {"device com", O, {"oasis"}, "Com7.cfg", "1", "", "Windows device"},
        {"campaign name with blank", C, {"oasis"}, "My Camp", "1", "", "Configuration name refused: My Camp"},
        {"number running a command", C, {"oasis"}, "camp", "1;quit", "", "Campaign number refused: 1;quit"},
        {"number with backslash", C, {"oasis"}, "camp", "a\\b", "", "Campaign number refused: a\\b"},
        {"number a path", C, {"oasis"}, "camp", "/../1", "", "Campaign number refused: /../1"},
        {"campaign id a device", C, {"oasis"}, "lpt", "1", "", "Campaign id (name and number) refused: lpt1"},
        {"campaign id of 47 bytes", C, {"oasis"}, std::string(46, 'c'), "1", "",
         "refused: " + std::string(46, 'c') + "1\r\nIt is 47 bytes long"},
        {"empty entry", O, {"oasis", ""}, "GreshAll", "1", "", "Map entry refused: (the empty entry in place 2)"},
        {"entry with backslash", C, {"a\\q"}, "GreshAll", "1", "", "Map entry refused: a\\q"},
        {"entry too long for any line", O, {"oasis", longEntry}, "GreshAll", "1", "",
         "Map entry refused: " + longEntry + "\r\nIt is longer than 969 bytes"},
        {"entry too long for a stopwatch line", RotationStyle::AbbaStopwatch, {stopwatchEntry}, "GreshAll", "1", "",
         "Map entry refused: " + stopwatchEntry + "\r\nIts line in the script would be 1039 bytes long"},
        {"maps value over 1,020 bytes", C, Entries(10, 103), "GreshAll", "1", "",
         "maps value, the map names joined by \";\", would be 1039 bytes long; the game reads at most 1020"},
        {"map list of the description over 1,020 bytes", C, Entries(10, 100), "GreshAll", "1", "",
         "the map list the description carries would be 1042 bytes long"},
        {"description value over 1,020 bytes", C, {"oasis"}, "GreshAll", "1", std::string(1011, 'd'),
         "With the map list the description value is 1021 bytes long; the game reads at most 1020", true},
        {"control character in description", C, {"oasis"}, "GreshAll", "1", std::string("a\x01z"),
         "Campaign description refused", true},
        {"DEL in description", C, {"oasis"}, "GreshAll", "1", "a\x7fz", "control character", true},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.rule);
        host_.prompts.clear();
        host_.answer = c.description;
        ScriptJob job{c.rotation, c.style, c.name, Dir(), c.number};
        ExpectRefusedUntouched(WriteRotationScript(job, host_), c.named);
        if (!c.afterPrompt) {
            EXPECT_TRUE(host_.prompts.empty());
        }
    }
}

TEST_F(Refusals, SeveralRefusedEntriesAreNamedInOneNotice) {
    RotationList rotation = {"oasis", "a b", "", "c;d", "e\\f"};
    for (int i = 0; i < 10; ++i) rotation.push_back("g h" + std::to_string(i));
    ScriptJob job{rotation, RotationStyle::ObjectiveCycle, "GreshAll", Dir(), "1"};
    CompletionNotice notice = WriteRotationScript(job, host_);
    ExpectRefusedUntouched(notice, "14 map entries refused");
    // Ten names in all, every reason with some.
    for (const char* named : {"a b, c;d, g h0, g h1, g h2, g h3, g h4, g h5 and 4 more",
                              "is empty: (the empty entry in place 3)\r\n", "e\\f"})
        EXPECT_NE(notice.text.find(named), std::string::npos) << named << "\n" << notice.text;
}

TEST_F(Refusals, EdgesWithinTheLimitsAreWritten) {
    const std::string id46 = std::string(45, 'c') + "1";
    struct Accepted {
        const char* edge;
        RotationStyle style;
        RotationList rotation;
        std::string name, description, file;
    };
    const Accepted cases[] = {
        {"campaign id of 46 bytes", RotationStyle::Campaign, {"oasis"}, std::string(45, 'c'), "", id46 + ".pk3"},
        {"description value of exactly 1,020 bytes", RotationStyle::Campaign, {"oasis"}, "camp", std::string(1010, 'd'),
         "camp1.pk3"},
        {"tab in the description", RotationStyle::Campaign, {"oasis"}, "tab", "a\tb", "tab1.pk3"},
        {"cycle name of 251 characters", RotationStyle::ObjectiveCycle, {"oasis"}, std::string(251, 'n'), "",
         std::string(251, 'n') + ".cfg"},
        {"entry filling a line of 1,023 bytes", RotationStyle::ObjectiveCycle, {std::string(969, 'x')}, "full", "",
         "full.cfg"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.edge);
        host_.answer = c.description;
        ScriptJob job{c.rotation, c.style, c.name, Dir(), "1"};
        CompletionNotice notice = WriteRotationScript(job, host_);
        EXPECT_EQ(notice.icon, NoticeIcon::Exclamation) << notice.text;
        EXPECT_TRUE(test::fs::exists(dir_ / c.file));
    }
    std::string full = test::ReadBytes(dir_ / "full.cfg");
    EXPECT_EQ(full.find("\r\n"), 1023u);
    for (const auto& name : test::ListNames(dir_)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(Refusals, EmptyCampaignIsRefused) {
    ScriptJob job{{}, RotationStyle::Campaign, "GreshAll.cfg", Dir(), "1"};
    ExpectRefusedUntouched(WriteRotationScript(job, host_), "at least one map");
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(Refusals, DescriptionWithALineBreakIsRefused) {
    host_.answer = "two\r\nlines";
    ScriptJob job{{"oasis"}, RotationStyle::Campaign, "GreshAll.cfg", Dir(), "1"};
    ExpectRefusedUntouched(WriteRotationScript(job, host_), "line break");
}

#ifdef _WIN32
// An emoji has no place in any ANSI code page; it must be refused, never
// written as "?".
TEST_F(Refusals, TextOutsideTheCodePageIsRefused) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case { RotationStyle style; RotationList rotation; std::string name, number, description, named; };
    const Case cases[] = {
        {RotationStyle::ObjectiveCycle, {"oasis", "x" + emoji}, "GreshAll.cfg", "1", "", "Map entry refused: x" + emoji},
        {RotationStyle::Campaign, {"x" + emoji}, "GreshAll.cfg", "1", "", "Map entry refused: x" + emoji},
        {RotationStyle::Campaign, {"oasis"}, "Gresh" + emoji + "All.cfg", "1", "", "Configuration name refused"},
        {RotationStyle::Campaign, {"oasis"}, "GreshAll.cfg", emoji, "", "Campaign number refused"},
        {RotationStyle::Campaign, {"oasis"}, "GreshAll.cfg", "1", "d" + emoji, "Campaign description refused"},
    };
    for (const Case& c : cases) {
        host_.answer = c.description;
        ScriptJob job{c.rotation, c.style, c.name, Dir(), c.number};
        ExpectRefusedUntouched(WriteRotationScript(job, host_), c.named);
    }
}
#endif

}  // namespace
}  // namespace zindle
