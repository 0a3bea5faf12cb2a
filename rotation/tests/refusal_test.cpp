// Jobs refused before anything is written: entries the console would split,
// an empty campaign, text the code page cannot hold.
#include <gtest/gtest.h>

#include "rotation/write_rotation_script.h"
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

TEST_F(Refusals, EmptyAndUnusualButHarmlessEntriesAreWritten) {
    for (RotationStyle style : kStyles) {
        ScriptJob job{{"oasis", "", "caf\xC3\xA9-[1.2]_x"}, style, "GreshAll.cfg", Dir(), "1"};
        EXPECT_EQ(WriteRotationScript(job, host_).icon, NoticeIcon::Exclamation);
    }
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
