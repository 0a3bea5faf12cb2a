// Jobs refused before anything is asked or changed: entries the console would
// split or cut, names the server cannot find or keep, an empty campaign, text
// the code page cannot hold. A crashed writer's temporary file in the folder
// shows that not even its sweep came first.
#include <gtest/gtest.h>

#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_format.h"
#include "test_support.h"

namespace zindle {
namespace {

// Each test starts from a folder holding an earlier greshall.cfg and a crashed writer's temporary
// file, so a refusal can be shown to have left both exactly as they were.
class Refusals : public test::WriterTest {
protected:
    // A refusal must carry the Critical icon and name the given text; the whole notice is printed
    // on a mismatch. The folder must still hold only the two seeded files with unchanged bytes,
    // and the temporary folder must be empty. The stale file surviving shows the refusal came
    // before the sweep.
    void ExpectRefusedUntouched(const CompletionNotice& notice, const std::string& named) {
        EXPECT_EQ(notice.icon, NoticeIcon::Critical);
        EXPECT_NE(notice.text.find(named), std::string::npos) << notice.text;
        // ListNames sorts by bytes, and '.' sorts before 'g', so the stale file comes first.
        EXPECT_EQ(test::ListNames(dir_), (std::vector<std::string>{kStale, "greshall.cfg"}));
        EXPECT_EQ(test::ReadBytes(dir_ / "greshall.cfg"), "earlier\r\n");
        EXPECT_TRUE(test::ListNames(temp_).empty());
    }
    void SetUp() override {
        // The base SetUp creates dir_, so it must run before the seeding writes below.
        WriterTest::SetUp();
        test::WriteBytes(dir_ / "greshall.cfg", "earlier\r\n");
        test::WriteBytes(dir_ / kStale, "left by a writer that crashed");
    }
    static constexpr const char* kStale = ".zindle-stale000.tmp";
    // Left at RecordingHost's defaults: an empty description answer, yes to replacing a package
    // and yes to writing despite missing maps.
    test::RecordingHost host_;
};

// All four styles, so each entry rule is shown to hold whatever kind of script is written.
const RotationStyle kStyles[] = {RotationStyle::ObjectiveCycle, RotationStyle::AbStopwatch,
                                 RotationStyle::AbbaStopwatch, RotationStyle::Campaign};

TEST_F(Refusals, EntriesTheServerWouldSplitCutOrMissAreRefusedInEveryStyle) {
    // Quotes, semicolons, blanks and control characters would split the console line or end it
    // early. In "oasis;quit", for example, "quit" would run as a second command.
    const std::string unsafe[] = {
        "oasis;quit",
        "oa\"sis",
        "oa sis",
        "oa\tsis",
        "oasis\r",
        "oasis\n",
        "oa\x01sis",
        "oa\x7fsis",
        "oa\xC2\x85sis",      // NEL, a C1 control
        "oa\xC2\xA0sis",      // no-break space
        "oa\xE3\x80\x80sis",  // ideographic space
        "\xC3\xA9"
        "cluse",  // a leading byte of 0x80 or more is dropped
        "c\xC3\xA9"
        "dre",          // in the middle it must match the package byte for byte
        "map\xC3\xA9",  // a trailing one takes the next blank into the name
        "x//y",
        "http://x",  // the rest of the line, "set nextmap" with it, is dropped
        "a/*b*/c",
        "a/*",                 // "c" would run as a command of its own
        std::string(55, 'm'),  // "maps/<55 bytes>.bsp" does not fit 64 bytes
    };
    // Each unsafe entry follows the valid "oasis", and the name "GreshAll.cfg" is accepted
    // elsewhere, so only the entry can cause the refusal.
    for (RotationStyle style : kStyles) {
        for (const std::string& entry : unsafe) {
            // Cleared per job so that the emptiness check below sees only this job's prompts.
            host_.prompts.clear();
            ScriptJob job{{"oasis", entry}, style, "GreshAll.cfg", Dir(), "1"};
            CompletionNotice notice = WriteRotationScript(job, host_);
            ExpectRefusedUntouched(notice, std::string("Map entry refused: ") + entry);
            // No prompt at all: the entry check comes before the description question.
            EXPECT_TRUE(host_.prompts.empty());
        }
    }
}

TEST_F(Refusals, UnusualButHarmlessEntriesAreWritten) {
    for (RotationStyle style : kStyles) {
        ScriptJob job{{"oasis", "caf-[1.2]_x/y*z{}"}, style, "GreshAll.cfg", Dir(), "1"};
        EXPECT_EQ(WriteRotationScript(job, host_).icon, NoticeIcon::Exclamation);
    }
}

// One row per rule: the job, the text the notice must name, and whether the
// description prompt may have come before the refusal.
struct Refused {
    // The label SCOPED_TRACE attaches to failures of this row.
    const char* rule;
    RotationStyle style;
    RotationList rotation;
    // The name text is a substring the notice must contain, not the whole notice.
    std::string name, number, description, named;
    bool afterPrompt = false;
};

// Each entry is length-1 'm' bytes followed by a distinct letter, so the entries differ.
// Entries(3, 54) gives 53 m's ending in a, b and c. The count stays at most 26 to keep letters,
// and length must be at least 1.
RotationList Entries(size_t count, size_t length) {
    RotationList entries;
    for (size_t i = 0; i < count; ++i) entries.push_back(std::string(length - 1, 'm') + char('a' + i));
    return entries;
}

// Each row breaks one rule by a single step past the edge accepted in
// EdgesWithinTheLimitsAreWritten. A 60-byte name is refused here, and 59 bytes is written there.
// The id is name plus number, so 46 'c' plus "1" is 47 bytes, refused, while 45 plus "1" is
// written. A 1011-byte description with "oasis" is refused, and 1010 is written. With ten 54-byte
// maps, 439 is refused and 438 is written.
TEST_F(Refusals, EveryRuleRefusesBeforeWritingAndNamesTheText) {
    const auto O = RotationStyle::ObjectiveCycle;
    const auto C = RotationStyle::Campaign;
    const std::string longEntry(970, 'x');       // no line of 1,023 bytes holds it with its command
    const std::string stopwatchEntry(960, 'y');  // fits an objective line, not a stopwatch one
    // ".cfg" alone strips to an empty name. "lpt" plus number "1" forms the device id "lpt1". The
    // UTF-8 name counts bytes: 58 'n' plus the two bytes of é make 60.
    const Refused cases[] = {
        {"empty name", O, {"oasis"}, "", "1", "", "Configuration name refused: \r\nIt is empty"},
        {"name only .cfg", O, {"oasis"}, ".cfg", "1", "", "is empty"},
        {"name of dots", O, {"oasis"}, "..", "1", "", "Configuration name refused: ..\r\nIt is only dots"},
        {"name a path", O, {"oasis"}, "../x", "1", "", "Configuration name refused: ../x"},
        {"name with backslash", C, {"oasis"}, "a\\b", "1", "", "Configuration name refused: a\\b"},
        {"name with colon", O, {"oasis"}, "c:x", "1", "", "Configuration name refused: c:x"},
        {"device name",
         O,
         {"oasis"},
         "con",
         "1",
         "",
         "Configuration name refused: con\r\nIt is the name of a Windows device"},
        {"device with extension", O, {"oasis"}, "NUL.txt", "1", "", "Windows device"},
        {"device com", O, {"oasis"}, "Com7.cfg", "1", "", "Windows device"},
        {"device com1",
         O,
         {"oasis"},
         "com1",
         "1",
         "",
         "Configuration name refused: com1\r\nIt is the name of a Windows device"},
        {"device lpt9",
         C,
         {"oasis"},
         "lpt9",
         "1",
         "",
         "Configuration name refused: lpt9\r\nIt is the name of a Windows device"},
        {"name of 60 bytes",
         O,
         {"oasis"},
         std::string(60, 'n') + ".cfg",
         "1",
         "",
         "refused: " + std::string(60, 'n') +
             ".cfg\r\nIt is 60 bytes long without \".cfg\"; the server's exec finds a "
             "script only by a name of at most 59 bytes"},
        {"campaign name of 60 bytes", C, {"oasis"}, std::string(60, 'n'), "", "", "It is 60 bytes long"},
        {"stopwatch name of 60 bytes in UTF-8",
         RotationStyle::AbStopwatch,
         {"oasis"},
         std::string(58, 'n') + "\xC3\xA9",
         "1",
         "",
         "It is 60 bytes long"},
        {"campaign name outside ASCII",
         C,
         {"oasis", "battery"},
         "Cam\xC3\xA9ra",
         "1",
         "",
         "Configuration name refused: Cam\xC3\xA9ra\r\nIt holds a character outside printable ASCII; the package is "
         "named after it, and the server deletes a package with such a name at start and stops"},
        {"campaign number outside ASCII",
         C,
         {"oasis"},
         "arena",
         "1\xC3\xA9",
         "",
         "Campaign number refused: 1\xC3\xA9\r\nIt holds a character outside printable ASCII"},
        {"campaign name with blank", C, {"oasis"}, "My Camp", "1", "", "Configuration name refused: My Camp"},
        {"number running a command", C, {"oasis"}, "camp", "1;quit", "", "Campaign number refused: 1;quit"},
        {"number with backslash", C, {"oasis"}, "camp", "a\\b", "", "Campaign number refused: a\\b"},
        {"number a path", C, {"oasis"}, "camp", "/../1", "", "Campaign number refused: /../1"},
        {"campaign id a device", C, {"oasis"}, "lpt", "1", "", "Campaign id (name and number) refused: lpt1"},
        {"campaign id of 47 bytes",
         C,
         {"oasis"},
         std::string(46, 'c'),
         "1",
         "",
         "refused: " + std::string(46, 'c') + "1\r\nIt is 47 bytes long"},
        {"empty entry", O, {"oasis", ""}, "GreshAll", "1", "", "Map entry refused: (the empty entry in place 2)"},
        {"entry with backslash", C, {"a\\q"}, "GreshAll", "1", "", "Map entry refused: a\\q"},
        {"entry of 55 bytes",
         O,
         {"oasis", std::string(55, 'e')},
         "GreshAll",
         "1",
         "",
         "Map entry refused: " + std::string(55, 'e') + "\r\nIt is longer than 54 bytes"},
        {"campaign entry of 55 bytes", C, Entries(10, 55), "GreshAll", "1", "", "10 map entries refused"},
        {"entry with a comment",
         RotationStyle::AbbaStopwatch,
         {"x//y"},
         "GreshAll",
         "1",
         "",
         "Map entry refused: x//y\r\nIt holds \"//\" or \"/*\", which the server's console takes for a comment"},
        {"entry outside ASCII",
         C,
         {"\xC3\xA9"
          "cluse"},
         "GreshAll",
         "1",
         "",
         "Map entry refused: \xC3\xA9"
         "cluse\r\nIt holds a character outside printable ASCII"},
        {"description value over 1,020 bytes",
         C,
         {"oasis"},
         "GreshAll",
         "1",
         std::string(1011, 'd'),
         "With the map list the description value is 1021 bytes long; the game reads at most 1020",
         true},
        {"description value over 1,020 bytes with ten maps of 54 bytes", C, Entries(10, 54), "GreshAll", "1",
         std::string(439, 'd'), "the description value is 1021 bytes long", true},
        {"control character in description",
         C,
         {"oasis"},
         "GreshAll",
         "1",
         std::string("a\x01z"),
         "Campaign description refused",
         true},
        {"DEL in description", C, {"oasis"}, "GreshAll", "1", "a\x7fz", "control character", true},
    };
    // The rows run in order on one fixture, so the host's state is reset by hand before each.
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.rule);
        host_.prompts.clear();
        // The description check can only follow the description question, so the rows that set a
        // description are the ones marked afterPrompt.
        host_.answer = c.description;
        ScriptJob job{c.rotation, c.style, c.name, Dir(), c.number};
        ExpectRefusedUntouched(WriteRotationScript(job, host_), c.named);
        // Every other rule must refuse before any question is asked.
        if (!c.afterPrompt) {
            EXPECT_TRUE(host_.prompts.empty());
        }
    }
}

TEST_F(Refusals, SeveralRefusedEntriesAreNamedInOneNotice) {
    // Only "oasis" is valid, so 14 entries are refused. The empty entry sits at index 2, which the
    // notice calls place 3.
    RotationList rotation = {"oasis", "a b", "", "c;d", "e\\f"};
    for (int i = 0; i < 10; ++i) rotation.push_back("g h" + std::to_string(i));
    ScriptJob job{rotation, RotationStyle::ObjectiveCycle, "GreshAll", Dir(), "1"};
    CompletionNotice notice = WriteRotationScript(job, host_);
    // The blank-or-semicolon reason covers 12 entries: "a b", "c;d" and "g h0" to "g h9". Eight
    // are named and "4 more" are counted. The empty entry and "e\\f" are named under their own
    // reasons, which makes ten names.
    ExpectRefusedUntouched(notice, "14 map entries refused");
    // Ten names in all, every reason with some.
    for (const char* named : {"a b, c;d, g h0, g h1, g h2, g h3, g h4, g h5 and 4 more",
                              "is empty: (the empty entry in place 3)\r\n", "e\\f"})
        EXPECT_NE(notice.text.find(named), std::string::npos) << named << "\n" << notice.text;
}

TEST_F(Refusals, EdgesWithinTheLimitsAreWritten) {
    // At 46 bytes this is the longest campaign id written; the package takes its name plus ".pk3".
    const std::string id46 = std::string(45, 'c') + "1";
    struct Accepted {
        const char* edge;
        RotationStyle style;
        RotationList rotation;
        std::string name, description, file;
    };
    // The cycle name keeps its single ".cfg", and the stopwatch name has ".cfg" added. Entries(3,
    // 54) makes "maps/<54 bytes>.bsp", 5 + 54 + 4 = 63 bytes, one under the 64 that a 55-byte
    // entry reaches.
    const Accepted cases[] = {
        {"campaign id of 46 bytes", RotationStyle::Campaign, {"oasis"}, std::string(45, 'c'), "", id46 + ".pk3"},
        {"description value of exactly 1,020 bytes",
         RotationStyle::Campaign,
         {"oasis"},
         "camp",
         std::string(1010, 'd'),
         "camp1.pk3"},
        {"tab in the description", RotationStyle::Campaign, {"oasis"}, "tab", "a\tb", "tab1.pk3"},
        {"cycle name of 59 bytes",
         RotationStyle::ObjectiveCycle,
         {"oasis"},
         std::string(59, 'n') + ".cfg",
         "",
         std::string(59, 'n') + ".cfg"},
        {"stopwatch name of 59 bytes",
         RotationStyle::AbbaStopwatch,
         {"oasis"},
         std::string(59, 's'),
         "",
         std::string(59, 's') + ".cfg"},
        {"entries of 54 bytes", RotationStyle::AbStopwatch, Entries(3, 54), "ab", "", "ab.cfg"},
        {"slashes and stars apart", RotationStyle::ObjectiveCycle, {"a/b*c", "a*/b", "x/"}, "apart", "", "apart.cfg"},
        {"ten maps of 54 bytes, id of 46 bytes, description value of 1,020 bytes", RotationStyle::Campaign,
         Entries(10, 54), std::string(45, 'f'), std::string(438, 'd'), std::string(45, 'f') + "1.pk3"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.edge);
        host_.answer = c.description;
        ScriptJob job{c.rotation, c.style, c.name, Dir(), "1"};
        CompletionNotice notice = WriteRotationScript(job, host_);
        // Exclamation is the icon a finished write reports in these tests.
        EXPECT_EQ(notice.icon, NoticeIcon::Exclamation) << notice.text;
        EXPECT_TRUE(test::fs::exists(dir_ / c.file));
    }
    // Every write swept the crashed writer's temporary file.
    for (const auto& name : test::ListNames(dir_)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(Refusals, DeclinedQuestionsChangeNothing) {
    // The earlier package exists so that the replace question is asked; its bytes are kept for
    // exact comparison afterwards.
    const std::string earlier = BuildZipArchive({{"scripts/greshall1.campaign", "{\r\n}\r\n"}}, DosTime{});
    test::WriteBytes(dir_ / "greshall1.pk3", earlier);
    struct Declined {
        const char* at;
        bool replace, writeDespiteMissing;
        std::optional<std::string> description;
    };
    // Each row declines exactly one question and accepts the others, so every point of
    // cancellation is reached. A nullopt answer stands for the description prompt being cancelled.
    const Declined cases[] = {
        {"the earlier package", false, true, "d"},
        {"the missing map", true, false, "d"},
        {"the description", true, true, std::nullopt},
    };
    for (const Declined& c : cases) {
        SCOPED_TRACE(c.at);
        host_.replace = c.replace;
        host_.writeDespiteMissing = c.writeDespiteMissing;
        host_.answer = c.description;
        ScriptJob job{{"oasis", "nowhere"}, RotationStyle::Campaign, "GreshAll.cfg", Dir(), "1"};
        // A declined question is a cancellation, not a refusal, so the outcome is checked rather
        // than the icon. The folder, including the stale file and the earlier package, must still
        // be unchanged.
        EXPECT_EQ(WriteRotationScript(job, host_).outcome, NoticeOutcome::Cancelled);
        EXPECT_EQ(test::ListNames(dir_), (std::vector<std::string>{kStale, "greshall.cfg", "greshall1.pk3"}));
        EXPECT_EQ(test::ReadBytes(dir_ / "greshall.cfg"), "earlier\r\n");
        EXPECT_EQ(test::ReadBytes(dir_ / "greshall1.pk3"), earlier);
        EXPECT_TRUE(test::ListNames(temp_).empty());
    }
}

TEST_F(Refusals, EmptyCampaignIsRefused) {
    ScriptJob job{{}, RotationStyle::Campaign, "GreshAll.cfg", Dir(), "1"};
    // Campaign style with an empty rotation is refused, and before the description prompt.
    ExpectRefusedUntouched(WriteRotationScript(job, host_), "at least one map");
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(Refusals, DescriptionWithALineBreakIsRefused) {
    // Refused only after the prompt has been answered, so prompts are not checked here.
    host_.answer = "two\r\nlines";
    ScriptJob job{{"oasis"}, RotationStyle::Campaign, "GreshAll.cfg", Dir(), "1"};
    ExpectRefusedUntouched(WriteRotationScript(job, host_), "line break");
}

#ifdef _WIN32
// An emoji has no place in any ANSI code page; it must be refused, never
// written as "?".
TEST_F(Refusals, TextOutsideTheCodePageIsRefused) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        RotationStyle style;
        RotationList rotation;
        std::string name, number, description, named;
    };
    // One row per field that reaches the code page: map entry in both styles, name, number and
    // description.
    const Case cases[] = {
        {RotationStyle::ObjectiveCycle,
         {"oasis", "x" + emoji},
         "GreshAll.cfg",
         "1",
         "",
         "Map entry refused: x" + emoji},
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
