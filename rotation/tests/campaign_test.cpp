// The Campaign style: script, definition inside the package, notice, limits.
#include <gtest/gtest.h>

#include "rotation/files/file_system.h"
#include "rotation/script/campaign_lines.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_format.h"
#include "test_support.h"
#include "zip_reader.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zindle {
namespace {

using test::ListNames;
using test::ReadBytes;

// Fixture that writes Campaign jobs into the test folder through a recording host, then reads the
// package back with the test's zip reader to check its single definition.
class CampaignStyle : public test::WriterTest {
protected:
    CompletionNotice Write(RotationList rotation, const std::string& name = "GreshAll.cfg",
                           const std::string& number = "1") {
        // The job carries the name and number as typed; Dir() is the test's script directory
        // without a trailing separator.
        ScriptJob job{std::move(rotation), RotationStyle::Campaign, name, Dir(), number};
        return WriteRotationScript(job, host_);
    }
    // The one definition inside the package, read back with the test's own reader.
    std::string Definition(const std::string& id) {
        // The package must hold exactly one entry, under scripts/, named after the campaign id.
        auto entries = test::ReadZipChecked(ReadBytes(dir_ / (id + ".pk3")));
        EXPECT_EQ(entries.size(), 1u);
        auto it = entries.find("scripts/" + id + ".campaign");
        if (it == entries.end()) {
            ADD_FAILURE() << "no scripts/" << id << ".campaign in the package";
            return "";
        }
        return it->second.data;
    }
    // Splits the definition into its CRLF-ended lines; the tests below expect eight of them, with
    // description at index 3 and maps at index 4.
    std::vector<std::string> DefinitionLines(const std::string& id) {
        std::string def = Definition(id);
        std::vector<std::string> lines;
        for (size_t pos = 0; pos < def.size();) {
            size_t end = def.find("\r\n", pos);
            lines.push_back(def.substr(pos, end - pos));
            pos = end + 2;
        }
        return lines;
    }
    test::RecordingHost host_;
};

// The description prompt is shown once. The notice names the package and then the script, each
// prefixed with the folder and one separator. Only these two files land in the folder, and nothing
// remains under temp_.
TEST_F(CampaignStyle, WorkedExampleMatchesGoldenFilesAndNotice) {
    host_.answer = "Test";
    CompletionNotice notice = Write({"oasis", "battery", "goldrush"});
    EXPECT_EQ(host_.prompts, std::vector<std::string>{"Enter Campain Description"});
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), test::Golden("campaign_script.cfg"));
    EXPECT_EQ(Definition("greshall1"), test::Golden("greshall1.campaign"));
    // Dir() has no trailing separator, so the expected paths add exactly one.
    std::string d = Dir() + kSeparator;
    EXPECT_EQ(notice.icon, NoticeIcon::Exclamation);
    EXPECT_EQ(notice.text,
              "Campaign\r\n\r\n" + d + "greshall1.pk3 \r\n" + d +
                  "greshall.cfg\r\nyou must exec greshall.cfg In your server.cfg file\r\nHas Been Created");
    EXPECT_EQ(ListNames(dir_), (std::vector<std::string>{"greshall.cfg", "greshall1.pk3"}));
    EXPECT_TRUE(ListNames(temp_).empty()) << "the scratch directory is gone";
}

// Ten entries are written, and the description lists each map as a number, a dot and the name,
// separated by '*'; the maps line joins them with ';'.
TEST_F(CampaignStyle, TenEntriesAreWrittenElevenAreRefusedBeforeAnything) {
    RotationList ten;
    for (int i = 1; i <= 10; ++i) ten.push_back("m" + std::to_string(i));
    EXPECT_EQ(Write(ten).icon, NoticeIcon::Exclamation);
    auto lines = DefinitionLines("greshall1");
    // Eight lines is the definition's fixed layout regardless of how many maps it lists.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3],
              "        description            \"**1. m1*2. m2*3. m3*4. m4*5. m5*6. m6*7. m7*8. m8*9. m9*10. m10\"");
    EXPECT_EQ(lines[4], "        maps                   \"m1;m2;m3;m4;m5;m6;m7;m8;m9;m10\"");

    // Clearing the first write's output and prompts lets the refused write be shown to leave the
    // folder and the prompt list empty.
    test::fs::remove(dir_ / "greshall.cfg");
    test::fs::remove(dir_ / "greshall1.pk3");
    host_.prompts.clear();
    RotationList eleven = ten;
    eleven.push_back("m11");
    CompletionNotice notice = Write(eleven);
    // Eleven entries are refused with a Critical notice before the description is asked and before
    // any file or scratch appears.
    EXPECT_EQ(notice.icon, NoticeIcon::Critical);
    EXPECT_EQ(notice.text, "You Can only select up to 10 maps in a Campain\r\nYou have 11 Selected");
    EXPECT_TRUE(host_.prompts.empty());
    EXPECT_TRUE(ListNames(dir_).empty());
    EXPECT_TRUE(ListNames(temp_).empty());

    // The limit is the Campaign style's alone.
    ScriptJob cycle{eleven, RotationStyle::AbStopwatch, "GreshAll.cfg", Dir(), "1"};
    // The same eleven entries under a cycle style are written normally.
    EXPECT_EQ(WriteRotationScript(cycle, host_).icon, NoticeIcon::Exclamation);
}

TEST_F(CampaignStyle, OneEntry) {
    // An empty answer is an OK, not a cancel, and the description then starts directly with **
    // before the list.
    host_.answer = "";  // OK with nothing typed
    Write({"oasis"});
    auto lines = DefinitionLines("greshall1");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "        description            \"**1. oasis\"");
    EXPECT_EQ(lines[4], "        maps                   \"oasis\"");
    // The script matches the same golden file as the three-map example, so its bytes do not depend
    // on the rotation.
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), test::Golden("campaign_script.cfg"));
}

// The id is the base name plus the number as typed. GreshAll.CFG keeps its capital extension
// through removal, so it is lower-cased to greshall.cfg.cfg with id greshall.cfg1. An empty number
// leaves the id equal to the base name, and 07 stays 07.
TEST_F(CampaignStyle, IdentifierFromNameAndNumber) {
    const struct {
        const char* name;
        const char* number;
        const char* script;
        const char* id;
    } cases[] = {
        {"gresh", "1", "gresh.cfg", "gresh1"},
        {"GreshAll.CFG", "1", "greshall.cfg.cfg", "greshall.cfg1"},
        {"GreshAll.cfg", "", "greshall.cfg", "greshall"},
        {"Srv", "07", "srv.cfg", "srv07"},  // the number is used as typed
    };
    for (const auto& c : cases) {
        CompletionNotice notice = Write({"oasis"}, c.name, c.number);
        std::string id = c.id;
        EXPECT_EQ(notice.icon, NoticeIcon::Exclamation) << notice.text;
        auto lines = DefinitionLines(id);
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[1], "        name                   \"" + id + "\"");
        EXPECT_EQ(lines[2], "        shortname              \"cmpgn_" + id + "\"");
        // The script must begin by setting d1 to start the campaign whose shortname is cmpgn_ plus
        // the id.
        EXPECT_EQ(ReadBytes(dir_ / c.script).rfind("set d1 \"campaign cmpgn_" + id + " ; set n", 0), 0u);
        EXPECT_NE(notice.text.find(id + ".pk3 \r\n"), std::string::npos);
        // Each case removes its files so the next write finds no earlier package and is not asked
        // to replace one.
        test::fs::remove(dir_ / c.script);
        test::fs::remove(dir_ / (id + ".pk3"));
    }
}

// Only the quote and the backslash gain a backslash; semicolons and asterisks pass through, and
// the typed text precedes ** and the numbered list.
TEST_F(CampaignStyle, DescriptionEscapesQuoteAndBackslashOnly) {
    host_.answer = "Say \"hi\" \\o/ ; *2 maps*";
    Write({"oasis", "battery"});
    auto lines = DefinitionLines("greshall1");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "        description            \"Say \\\"hi\\\" \\\\o/ ; *2 maps***1. oasis*2. battery\"");
}

// A cancelled prompt (nullopt) gives a Cancelled notice, leaves the earlier script byte for byte,
// and creates no package or scratch.
TEST_F(CampaignStyle, CancelledDescriptionWritesNothing) {
    test::WriteBytes(dir_ / "greshall.cfg", "old script\r\n");
    host_.answer = std::nullopt;
    CompletionNotice notice = Write({"oasis"});
    EXPECT_EQ(notice.outcome, NoticeOutcome::Cancelled);
    EXPECT_EQ(host_.prompts.size(), 1u);
    EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), "old script\r\n");
    EXPECT_TRUE(ListNames(temp_).empty());
}

// The second write finds the package made by the first. If the host refuses, the write stops
// before the description prompt and both files stay as they were. If it agrees, both files are
// rewritten with the new description.
TEST_F(CampaignStyle, EarlierPackageOfTheSameCampaignIsReplacedOnlyWhenTheHostAgrees) {
    host_.answer = "first";
    Write({"oasis"});
    EXPECT_TRUE(host_.replaceAsked.empty()) << "nothing to replace at the first write";
    const std::string script = ReadBytes(dir_ / "greshall.cfg"), package = ReadBytes(dir_ / "greshall1.pk3");

    host_.answer = "second";
    host_.replace = false;
    host_.prompts.clear();
    CompletionNotice notice = Write({"battery"});
    EXPECT_EQ(notice.outcome, NoticeOutcome::Cancelled);
    // The host is asked once, with the package's full path.
    EXPECT_EQ(host_.replaceAsked, std::vector<std::string>{Dir() + kSeparator + "greshall1.pk3"});
    EXPECT_TRUE(host_.prompts.empty()) << "asked before the description";
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), script);
    EXPECT_EQ(ReadBytes(dir_ / "greshall1.pk3"), package);

    host_.replace = true;
    EXPECT_EQ(Write({"battery"}).outcome, NoticeOutcome::Written);
    auto lines = DefinitionLines("greshall1");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "        description            \"second**1. battery\"");
    EXPECT_EQ(ListNames(dir_), (std::vector<std::string>{"greshall.cfg", "greshall1.pk3"}));
}

// Anything at the package path other than a package holding only scripts/greshall1.campaign is
// refused with a Critical notice naming the path. This covers non-zip bytes, an empty file,
// another name or folder, extra entries, and no entries. In each case nothing is asked and neither
// file changes.
TEST_F(CampaignStyle, ForeignFileAtThePackagePathIsNotReplaced) {
    const std::string script = "old script\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a zip", "just text, no archive"},
        {"empty file", ""},
        {"another campaign", BuildZipArchive({{"scripts/greshall2.campaign", "{}"}}, DosTime{})},
        {"another folder", BuildZipArchive({{"greshall1.campaign", "{}"}}, DosTime{})},
        {"two entries", BuildZipArchive({{"scripts/greshall1.campaign", "{}"}, {"maps/oasis.bsp", "x"}}, DosTime{})},
        {"no entries", BuildZipArchive({}, DosTime{})},
    };
    for (const auto& c : cases) {
        test::WriteBytes(dir_ / "greshall.cfg", script);
        test::WriteBytes(dir_ / "greshall1.pk3", c.bytes);
        host_.prompts.clear();
        CompletionNotice notice = Write({"oasis"});
        EXPECT_EQ(notice.icon, NoticeIcon::Critical) << c.what;
        EXPECT_NE(notice.text.find(Dir() + kSeparator + "greshall1.pk3"), std::string::npos) << notice.text;
        EXPECT_TRUE(host_.prompts.empty()) << c.what;
        EXPECT_TRUE(host_.replaceAsked.empty()) << "a foreign file is refused, not asked about: " << c.what;
        EXPECT_EQ(ReadBytes(dir_ / "greshall1.pk3"), c.bytes) << c.what;
        EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), script) << c.what;
        EXPECT_EQ(ListNames(dir_), (std::vector<std::string>{"greshall.cfg", "greshall1.pk3"}));
        EXPECT_TRUE(ListNames(temp_).empty());
    }
}

// The start line's length goes unchecked at run time on this bound.
TEST(CampaignLines, FixedTextIsWithinTheLineRoom) {
    // With both inputs empty only the fixed text remains, and each of its CRLF-ended lines must be
    // shorter than kCampaignLineRoom.
    std::string lines = CampaignScriptLines("", "");
    for (size_t pos = 0, end; (end = lines.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        EXPECT_LT(end - pos, kCampaignLineRoom) << lines.substr(pos, end - pos);
}

// The description is typed as UTF-8. On Windows under ANSI code page 1252 it must land as that
// code page's single byte; elsewhere the UTF-8 bytes are written unchanged.
TEST_F(CampaignStyle, DescriptionIsWrittenInTheSystemCodePage) {
#ifdef _WIN32
    // The expected byte holds only for code page 1252, so other code pages skip the test.
    if (GetACP() != 1252) GTEST_SKIP() << "ANSI code page is " << GetACP();
    const std::string e = "\xE9";
#else
    const std::string e = "\xC3\xA9";
#endif
    host_.answer = "caf\xC3\xA9";
    Write({"oasis"});
    auto lines = DefinitionLines("greshall1");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "        description            \"caf" + e + "**1. oasis\"");
}

}  // namespace
}  // namespace zindle
