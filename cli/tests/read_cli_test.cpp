// zindle-cli --read and --maps-from with a script or a campaign package.
#include <gtest/gtest.h>

#include "cli/read_mode.h"
#include "cli/tests/cli_test.h"
#include "rotation/files/file_system.h"

namespace zindle {
namespace {

using test::ReadBytes;
using test::WriteBytes;

using ReadCli = test::CliTest;

TEST_F(ReadCli, PrintsWhatEachKindOfRotationHolds) {
    ASSERT_EQ(Run({"--style", "abba-stopwatch", "--name", "Old", "--dir", Dir(), "oasis", "radar"}), kCliWritten);
    ASSERT_EQ(Run({"--style", "campaign", "--name", "camp", "--number", "3", "--dir", Dir(), "--description",
                   "Line\\one\ttab \"q\"", "et_ice", "goldrush"}),
              kCliWritten);
    // "Old" is written as old.cfg and printed as "old". The campaign run writes both camp.cfg and
    // camp3.pk3, the package named from name plus number. Reading either one prints the same
    // lines, with the description's backslash doubled, its tab shown as \t and its quotes kept.
    const std::string d = Dir() + kSeparator;
    const struct {
        std::string file, printed;
    } cases[] = {
        {d + "old.cfg", "style: abba-stopwatch\nname: old\nmap: oasis\nmap: radar\n"},
        {d + "camp.cfg",
         "style: campaign\nname: camp\nnumber: 3\ndescription: Line\\\\one\\ttab \"q\"\nmap: et_ice\nmap: goldrush\n"},
        {d + "camp3.pk3",
         "style: campaign\nname: camp\nnumber: 3\ndescription: Line\\\\one\\ttab \"q\"\nmap: et_ice\nmap: goldrush\n"},
    };
    for (const auto& c : cases) {
        // The exact comparisons of out_ and err_ rely on each Run starting from empty streams.
        EXPECT_EQ(Run({"--read", c.file}), kCliWritten) << err_.str();
        EXPECT_EQ(out_.str(), c.printed) << c.file;
        EXPECT_EQ(err_.str(), "") << c.file;
    }
    // The length is given as 7 so the string keeps all seven bytes. Each control byte becomes
    // three octal digits, so the '7' after \x1b stays a separate character ("\0337"), while \r and
    // \n get their letter escapes.
    EXPECT_EQ(CEscaped(std::string("a\x01\x1b"
                                   "7\x7f\r\n",
                                   7)),
              "a\\001\\0337\\177\\r\\n");
}

// The second entry's map holds a backslash, so only oasis reaches standard output. The game-type
// note and the left-out line go to standard error, yet the status is still kCliWritten.
TEST_F(ReadCli, LeftOutEntriesNotesAndRefusalsGoToStandardError) {
    WriteBytes(dir_ / "lms.cfg",
               "set d1 \"set g_gametype 5 ; map oasis ; set nextmap vstr d2\"\n"
               "set d2 \"set g_gametype 5 ; map a\\b ; set nextmap vstr d1\"\nvstr d1\n");
    EXPECT_EQ(Run({"--read", Dir() + kSeparator + "lms.cfg"}), kCliWritten);
    EXPECT_EQ(out_.str(), "style: objective\nname: lms\nmap: oasis\n");
    EXPECT_EQ(err_.str(),
              "note: The script plays game type 5; it was read as Objective Cycle, which plays game "
              "type 2.\nleft out: a\\b: holds \"\\\", which the game reads as a folder and no map file "
              "name holds\n");

    // d1 only calls itself, so the chain never sets a map and nothing is printed.
    WriteBytes(dir_ / "loop.cfg", "set d1 \"vstr d1\"\nvstr d1\n");
    EXPECT_EQ(Run({"--read", Dir() + kSeparator + "loop.cfg"}), kCliRefused);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("never reaches a map (line 1)\n"), std::string::npos) << err_.str();

    // --read takes exactly one file; a further positional argument is a usage error.
    EXPECT_EQ(Run({"--read", Dir() + kSeparator + "loop.cfg", "extra"}), kCliUsage);
}

// The maps given on the command line come first, then the maps read from the script, so the result
// is battery, oasis, radar.
TEST_F(ReadCli, MapsFromAScriptMakeAChangedCopy) {
    ASSERT_EQ(Run({"--style", "objective", "--name", "old", "--dir", Dir(), "oasis", "radar"}), kCliWritten);
    const std::string old = Dir() + kSeparator + "old.cfg";
    EXPECT_EQ(Run({"--style", "ab-stopwatch", "--name", "new", "--dir", Dir(), "--maps-from", old, "battery"}),
              kCliWritten)
        << err_.str();
    EXPECT_EQ(Run({"--read", Dir() + kSeparator + "new.cfg"}), kCliWritten);
    EXPECT_EQ(out_.str(), "style: ab-stopwatch\nname: new\nmap: battery\nmap: oasis\nmap: radar\n");

    // A script that cannot be read writes nothing.
    WriteBytes(dir_ / "junk.cfg", "map oasis\n");
    EXPECT_EQ(Run({"--style", "objective", "--name", "other", "--dir", Dir(), "--maps-from",
                   Dir() + kSeparator + "junk.cfg"}),
              kCliRefused);
    // A lone "map" line sets no variable, so no chain starts; other.cfg must not exist afterwards.
    EXPECT_NE(err_.str().find("no line starts a chain"), std::string::npos) << err_.str();
    EXPECT_FALSE(test::fs::exists(dir_ / "other.cfg"));
}

}  // namespace
}  // namespace zindle
