// zindle-cli's map check: warnings, --strict and --list-maps.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/run_cli.h"
#include "cli/tests/cli_test.h"
#include "rotation/files/file_system.h"
#include "rotation/tests/test_support.h"
#include "rotation/zip/zip_format.h"

namespace zindle {
namespace {

class CliMapCheck : public test::CliTest {
protected:
    // Map entries come in mixed case and with a backslash separator; bad.pk3 starts with the zip
    // local-header signature but has no end record, so it cannot be read.
    void SetUp() override {
        test::CliTest::SetUp();
        // The backslash path still counts, listed as Battery.
        Put("pak0.pk3", {{"maps/oasis.bsp", "o"}, {"maps\\Battery.bsp", "b"}});
        // MAPS/Alpha.BSP and maps/alpha.bsp are listed as two separate maps, each keeping its
        // case.
        Put("extra.pk3", {{"MAPS/Alpha.BSP", "a"}, {"maps/Zulu.bsp", "z"}, {"maps/alpha.bsp", "a"}});
        test::WriteBytes(dir_ / "bad.pk3", std::string("PK\x03\x04", 4) + std::string(100, 't'));
    }
    void Put(const std::string& name, const std::vector<ZipEntry>& entries) {
        test::WriteBytes(dir_ / name, BuildZipArchive(entries, DosTime{}));
    }
};

TEST_F(CliMapCheck, MissingMapsWarnAndStrictRefuses) {
    const std::vector<std::string> args = {"--style", "objective", "--name", "rot",  "--dir",
                                           Dir(),     "alpha",     "ghost",  "radar"};
    std::vector<std::string> strict = args;
    // --strict placed first shows the options need no fixed order.
    strict.insert(strict.begin(), "--strict");
    // Under --strict the warnings come first, then the refusal; out stays empty and rot.cfg is not
    // written.
    EXPECT_EQ(Run(strict), kCliRefused);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(),
              "warning: ghost: no package in the folder holds maps/ghost.bsp\n"
              "warning: bad.pk3 could not be read: not a zip archive (no end record in its last 64 KiB)\n"
              "zindle-cli: maps missing from the packages in " +
                  Dir() + kSeparator + "; nothing was written (--strict)\n");
    EXPECT_FALSE(test::fs::exists(dir_ / "rot.cfg"));

    // Without --strict the same ghost warning leads err, but the file is written and out reports
    // it.
    EXPECT_EQ(Run(args), kCliWritten);
    EXPECT_EQ(err_.str().rfind("warning: ghost: no package in the folder holds maps/ghost.bsp\n", 0), 0u) << err_.str();
    EXPECT_NE(out_.str().find("Has Been Created"), std::string::npos);
    EXPECT_TRUE(test::fs::exists(dir_ / "rot.cfg"));

    // All present: silent, and --strict writes.
    strict.erase(std::find(strict.begin(), strict.end(), "ghost"));
    // With every map present, err is empty, even though bad.pk3 is still in the folder.
    EXPECT_EQ(Run(strict), kCliWritten);
    EXPECT_EQ(err_.str(), "");
}

// Names keep their archive case without the maps/ prefix or .bsp, sorted case-insensitively with
// Alpha before alpha; a package read failure goes to err but the exit stays 0.
TEST_F(CliMapCheck, ListMapsPrintsEveryMapWithItsPackageSorted) {
    EXPECT_EQ(Run({"--list-maps", Dir()}), kCliWritten);
    EXPECT_EQ(out_.str(), "Alpha\textra.pk3\nalpha\textra.pk3\nBattery\tpak0.pk3\noasis\tpak0.pk3\nZulu\textra.pk3\n");
    EXPECT_EQ(err_.str(),
              "zindle-cli: bad.pk3 could not be read: not a zip archive (no end record in its last 64 KiB)\n");

    // The --list-maps=DIR form works too; a missing folder gives 1 here, where --check gives 2.
    EXPECT_EQ(Run({"--list-maps=" + Dir() + kSeparator + "gone"}), kCliRefused);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("cannot list"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"--list-maps", Dir(), "--strict"}), kCliUsage);
}

TEST_F(CliMapCheck, APackageTheServerDeletesWarnsAndStrictRefuses) {
    // Removing bad.pk3 keeps its read warning out of the exact err comparisons below.
    test::fs::remove(dir_ / "bad.pk3");
    const std::string deleted = "caf\xC3\xA9.pk3";
    // ghost.bsp exists only in the package the server deletes, so it still counts as missing.
    test::WriteBytes(dir_ / test::fs::u8path(deleted), BuildZipArchive({{"maps/ghost.bsp", "g"}}, DosTime{}));
    const std::string says = deleted +
                             ": the server deletes this package at start and stops, as its file name holds a byte "
                             "outside printable ASCII (32-126); its maps do not count\n";

    // Refused although alpha is present: the deleted package alone is enough under --strict.
    EXPECT_EQ(Run({"--strict", "--style", "objective", "--name", "rot", "--dir", Dir(), "alpha"}), kCliRefused);
    EXPECT_EQ(err_.str(), "warning: " + says + "zindle-cli: packages the server deletes in " + Dir() + kSeparator +
                              "; nothing was written (--strict)\n");
    EXPECT_FALSE(test::fs::exists(dir_ / "rot.cfg"));

    EXPECT_EQ(Run({"--style", "objective", "--name", "rot", "--dir", Dir(), "ghost"}), kCliWritten);
    // The missing-map warning comes before the package warning.
    EXPECT_EQ(err_.str(), "warning: ghost: no package in the folder holds maps/ghost.bsp\nwarning: " + says);

    EXPECT_EQ(Run({"--list-maps", Dir()}), kCliWritten);
    // The list leaves out maps of the deleted package and reports it on err.
    EXPECT_EQ(out_.str().find("ghost"), std::string::npos) << out_.str();
    EXPECT_EQ(err_.str(), "zindle-cli: " + says);
}

}  // namespace
}  // namespace zindle
