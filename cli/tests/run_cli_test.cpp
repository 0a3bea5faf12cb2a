/*
 * Drives RunCli through the CliTest fixture's Run and checks three things each time: the exit
 * status (kCliWritten, kCliRefused or kCliUsage), the bytes written under dir_ (compared with
 * golden files or with the entries of a checked zip), and the exact text on out_ and err_. The
 * cases cover every rotation style, the campaign package, maps taken from a file or from an input
 * stream, the refusal to overwrite an earlier package, usage errors and help. A last test runs the
 * built program through std::system, but only when ZINDLE_CLI_PATH is defined.
 */
#include "cli/run_cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/tests/cli_test.h"
#include "rotation/files/file_system.h"
#include "rotation/tests/test_support.h"
#include "rotation/tests/zip_reader.h"

namespace zindle {
namespace {

using test::ListNames;
using test::ReadBytes;

using Cli = test::CliTest;

// The name "GreshAll.cfg" is written as greshall.cfg (lower case, no second .cfg), while the
// report repeats the name as typed. Each style overwrites the same file.
TEST_F(Cli, ReproducesEveryWorkedExample) {
    const struct {
        const char* style;
        const char* golden;
        const char* word;
    } cases[] = {
        {"objective", "objective.cfg", "Objective Cycle"},
        {"ab-stopwatch", "ab_stopwatch.cfg", "AB StopWatch"},
        {"abba-stopwatch", "abba_stopwatch.cfg", "ABBA StopWatch"},
    };
    const std::string d = Dir() + kSeparator;
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"--style", c.style, "--name", "GreshAll.cfg", "--dir", Dir(), "oasis", "battery", "goldrush"}),
                  kCliWritten);
        EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), test::Golden(c.golden));
        EXPECT_EQ(out_.str(), std::string(c.word) + "\n\n" + d + "GreshAll.cfg\nHas Been Created\n");
        EXPECT_EQ(err_.str(), "");
    }
    // The same options in --option=value form. Campaign without --number uses 1, giving
    // greshall1.pk3 with scripts/greshall1.campaign inside. The report lists the package (with a
    // trailing space) before the script and the exec reminder.
    EXPECT_EQ(Run({"--style=campaign", "--name=GreshAll.cfg", "--dir=" + Dir(), "--description=Test", "oasis",
                   "battery", "goldrush"}),
              kCliWritten);
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), test::Golden("campaign_script.cfg"));
    auto entries = test::ReadZipChecked(ReadBytes(dir_ / "greshall1.pk3"));
    EXPECT_EQ(entries["scripts/greshall1.campaign"].data, test::Golden("greshall1.campaign"));
    EXPECT_EQ(out_.str(), "Campaign\n\n" + d + "greshall1.pk3 \n" + d +
                              "greshall.cfg\nyou must exec greshall.cfg In your server.cfg file\nHas Been Created\n");
}

TEST_F(Cli, NumberAndDescriptionDefaultsAndMapsAfterDoubleDash) {
    EXPECT_EQ(Run({"--style", "campaign", "--name", "gresh", "--dir", Dir(), "--", "oasis"}), kCliWritten)
        << err_.str();
    auto entries = test::ReadZipChecked(ReadBytes(dir_ / "gresh1.pk3"));
    // With no --description, the one-map campaign gets "**1. oasis".
    EXPECT_NE(entries["scripts/gresh1.campaign"].data.find("description            \"**1. oasis\""), std::string::npos);
    // After "--", "-odd-" is taken as a map, not an option; --number 7 names the package
    // gresh7.pk3.
    EXPECT_EQ(Run({"--style", "campaign", "--name", "gresh", "--number", "7", "--dir", Dir(), "--", "-odd-"}),
              kCliWritten)
        << err_.str();
    EXPECT_NE(ReadBytes(dir_ / "gresh.cfg").find("map -odd- ;"), std::string::npos);
    EXPECT_TRUE(test::fs::exists(dir_ / "gresh7.pk3"));
}

// Eleven maps is one over the campaign limit of 10. The run is refused with the two-line message
// and nothing on standard output.
TEST_F(Cli, RefusalsAndFailuresGoToStandardErrorWithStatusOne) {
    std::vector<std::string> eleven = {"--style", "campaign", "--name", "g", "--dir", Dir()};
    for (int i = 0; i < 11; ++i) eleven.push_back("m" + std::to_string(i));
    EXPECT_EQ(Run(eleven), kCliRefused);
    EXPECT_EQ(err_.str(), "You Can only select up to 10 maps in a Campain\nYou have 11 Selected\n");
    EXPECT_EQ(out_.str(), "");

    std::string missing = Dir() + kSeparator + "gone";
    // A --dir that does not exist is refused, and nothing is created under dir_.
    EXPECT_EQ(Run({"--style", "objective", "--name", "g", "--dir", missing, "oasis"}), kCliRefused);
    // rfind(text, 0) == 0 checks that err_ starts with text.
    EXPECT_EQ(err_.str().rfind("Could not write the script file\n" + missing + kSeparator + "g.cfg\n", 0), 0u)
        << err_.str();
    EXPECT_TRUE(ListNames(dir_).empty());
}

// The list file has leading bytes, CRLF and LF endings, empty and space-only lines and no final
// newline. Only the three names survive, and they follow the argument oasis. The expected script
// chains d1 to d4 and d4 back to d1, in CRLF lines.
TEST_F(Cli, MapsFromAFileOrStandardInputFollowTheArguments) {
    test::WriteBytes(dir_ / "list.txt",
                     "\xEF\xBB\xBF"
                     "battery\r\n\r\n  \r\ngoldrush\n\nfueldump");
    const std::string list = test::Utf8Of(dir_ / "list.txt");
    const std::string expected =
        test::CrLfLines({"set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d2\"",
                         "set d2 \"set g_gametype 2 ; map battery ; set nextmap vstr d3\"",
                         "set d3 \"set g_gametype 2 ; map goldrush ; set nextmap vstr d4\"",
                         "set d4 \"set g_gametype 2 ; map fueldump ; set nextmap vstr d1\"", "vstr d1"});
    EXPECT_EQ(Run({"--style", "objective", "--name", "g", "--dir", Dir(), "--maps-from", list, "oasis"}), kCliWritten)
        << err_.str();
    EXPECT_EQ(ReadBytes(dir_ / "g.cfg"), expected);

    std::istringstream in("battery\ngoldrush\r\nfueldump\r\n");
    // "--maps-from=-" reads the list from the stream given as RunCli's input, so RunCli is called
    // directly with `in` rather than through Run.
    EXPECT_EQ(RunCli({"--style", "objective", "--name", "h", "--dir", Dir(), "--maps-from=-", "oasis"}, in, out_, err_),
              kCliWritten)
        << err_.str();
    EXPECT_EQ(ReadBytes(dir_ / "h.cfg"), expected);

    std::string missing = test::Utf8Of(dir_ / "none.txt");
    // An unreadable list is refused with a message that starts with the path, and i.cfg is not
    // written.
    EXPECT_EQ(Run({"--style", "objective", "--name", "i", "--dir", Dir(), "--maps-from", missing}), kCliRefused);
    EXPECT_EQ(err_.str().rfind("Could not read the map list\n" + missing + "\n", 0), 0u) << err_.str();
    EXPECT_FALSE(test::fs::exists(dir_ / "i.cfg"));
}

TEST_F(Cli, EarlierPackageIsReplacedOnlyWithReplacePackage) {
    const std::vector<std::string> first = {"--style", "campaign", "--name", "gresh", "--dir", Dir(), "oasis"};
    ASSERT_EQ(Run(first), kCliWritten) << err_.str();
    const std::string script = ReadBytes(dir_ / "gresh.cfg"), package = ReadBytes(dir_ / "gresh1.pk3");

    std::vector<std::string> again = first;
    again.back() = "battery";
    // Same name and default number would overwrite gresh1.pk3. The refusal names the package's
    // path and the option, and leaves both earlier files byte for byte as they were.
    EXPECT_EQ(Run(again), kCliRefused);
    EXPECT_NE(err_.str().find(Dir() + kSeparator + "gresh1.pk3"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("--replace-package"), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(ReadBytes(dir_ / "gresh.cfg"), script);
    EXPECT_EQ(ReadBytes(dir_ / "gresh1.pk3"), package);

    // With --replace-package both the script and the package are written again.
    again.push_back("--replace-package");
    EXPECT_EQ(Run(again), kCliWritten) << err_.str();
    EXPECT_NE(ReadBytes(dir_ / "gresh.cfg").find("map battery ;"), std::string::npos);
    EXPECT_NE(ReadBytes(dir_ / "gresh1.pk3"), package);
}

// Each case must give kCliUsage, a message naming the problem, and empty standard output. The
// required options are reported as style, then name, then dir. An unknown option in = form is
// named without its value.
TEST_F(Cli, UsageErrorsWriteNothing) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "--style is required"},
        {{"--name", "g", "--dir", "."}, "--style is required"},
        {{"--style", "objective", "--dir", "."}, "--name is required"},
        {{"--style", "objective", "--name", "g"}, "--dir is required"},
        {{"--style", "cycle", "--name", "g", "--dir", "."}, "unknown style 'cycle'"},
        {{"--style", "objective", "--name", "g", "--dir"}, "option '--dir' needs a value"},
        {{"--style", "objective", "--name", "g", "--dir", ".", "-x"}, "unknown option '-x'"},
        {{"--colour=red"}, "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), kCliUsage);
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
        EXPECT_EQ(out_.str(), "");
    }
    // Only dir_ is checked: no case wrote anything into it.
    EXPECT_TRUE(ListNames(dir_).empty());
}

TEST_F(Cli, HelpExplainsTheCommand) {
    // --help counts as a written result, and its text must mention every option, style and the
    // exit status.
    EXPECT_EQ(Run({"--help"}), kCliWritten);
    for (const char* word :
         {"--style", "objective", "ab-stopwatch", "abba-stopwatch", "campaign", "--name", "--dir", "--number",
          "--description", "--maps-from", "--strict", "--list-maps", "--replace-package", "MAP", "Exit status"})
        EXPECT_NE(out_.str().find(word), std::string::npos) << word;
}

#ifdef ZINDLE_CLI_PATH
// The shell command single-quotes the folder and report paths; the report uses "/" between folder
// and name.
TEST_F(Cli, TheProgramItselfWritesAndReports) {
    std::string report = test::Utf8Of(temp_ / "report.txt");
    std::string command = std::string(ZINDLE_CLI_PATH) + " --style objective --name GreshAll.cfg --dir '" + Dir() +
                          "' oasis battery goldrush > '" + report + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), test::Golden("objective.cfg"));
    EXPECT_EQ(ReadBytes(test::PathOf(report)), "Objective Cycle\n\n" + Dir() + "/GreshAll.cfg\nHas Been Created\n");
    // std::system returns a wait status; shifting by 8 gives the exit code, 2 for an unknown
    // option.
    EXPECT_EQ(std::system((std::string(ZINDLE_CLI_PATH) + " --bogus 2>/dev/null").c_str()) >> 8, 2);

    // Both streams into one file: every warning, then the notice, as written.
    command = std::string(ZINDLE_CLI_PATH) + " --style objective --name g --dir '" + Dir() + "' ghost oasis spook > '" +
              report + "' 2>&1";
    // Maps that no package in the folder holds only warn: the run still succeeds. With 2>&1, the
    // warnings appear before the notice in the one file.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(test::PathOf(report)),
              "warning: ghost: no package in the folder holds maps/ghost.bsp\n"
              "warning: spook: no package in the folder holds maps/spook.bsp\n"
              "Objective Cycle\n\n" +
                  Dir() + "/g\nHas Been Created\n");
}
#endif

}  // namespace
}  // namespace zindle
