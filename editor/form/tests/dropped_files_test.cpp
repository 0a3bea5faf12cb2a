// What a drop onto the main window brings, decided without the window.
#include "editor/form/dropped_files.h"

#include <gtest/gtest.h>

#include "rotation/tests/test_support.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_format.h"

namespace zindle {
namespace {

using test::WriteBytes;

// Each test writes its files into the writer fixture's folder. Drop turns bare names into full
// paths there, so expectations can be written with Path().
class Dropped : public test::WriterTest {
protected:
    std::string Path(const std::string& name) { return Dir() + kSeparator + name; }
    DroppedFiles Drop(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& n : names) paths.push_back(Path(n));
        // Reads the drop with the real file system and package reader, as the window does.
        return ReadDroppedFiles(paths, SystemFiles(), SystemPackages());
    }
};

// A two-entry cycle script at game type 5 whose second map is a\b. It is used to provoke both the
// game-type notice and a left-out entry.
const char kCycle[] =
    "set d1 \"set g_gametype 5 ; map oasis ; set nextmap vstr d2\"\r\n"
    "set d2 \"set g_gametype 5 ; map a\\b ; set nextmap vstr d1\"\r\nvstr d1\r\n";

// The rotation script is found wherever it sits in the drop. The packages keep their drop order,
// and a name with a blank is still taken as a package path. Only oasis survives from the script,
// because the a\b entry is left out.
TEST_F(Dropped, ARotationWithMapPackagesAndWhatTheBoxSays) {
    WriteBytes(dir_ / "lms.cfg", kCycle);
    WriteBytes(dir_ / "et_ice.pk3", BuildZipArchive({{"maps/et_ice.bsp", "i"}}, DosTime{}));
    WriteBytes(dir_ / "two words.pk3", BuildZipArchive({{"maps/two.bsp", "t"}}, DosTime{}));
    DroppedFiles d = Drop({"et_ice.pk3", "lms.cfg", "two words.pk3"});
    ASSERT_EQ(d.problem, "");
    ASSERT_TRUE(d.rotation);
    EXPECT_EQ(d.rotationPath, Path("lms.cfg"));
    EXPECT_EQ(d.rotation->job.rotation, RotationList{"oasis"});
    EXPECT_EQ(d.mapPackages, (std::vector<std::string>{Path("et_ice.pk3"), Path("two words.pk3")}));
    EXPECT_EQ(DropNoticeText(d),
              "The script plays game type 5; it was read as Objective Cycle, which plays game type 2.\r\n\r\n"
              "1 map entry was left out: zindle would not write them.\r\n- holds \"\\\", which the game reads as a "
              "folder and no map file name holds: a\\b");
    // With a count of 1 the question uses the singular "1 map".
    EXPECT_EQ(ReplaceListQuestion(1, "x.cfg"),
              "List of maps holds 1 map.\r\n\r\nReplace the list, the style and the name with the rotation read "
              "from\r\nx.cfg?");
}

TEST_F(Dropped, AnUnreadableFileOrTwoRotationsChangeNothing) {
    WriteBytes(dir_ / "a.cfg", kCycle);
    WriteBytes(dir_ / "b.cfg", kCycle);
    WriteBytes(dir_ / "junk.pk3", "not a zip");
    WriteBytes(dir_ / "maps.pk3", BuildZipArchive({{"maps/m.bsp", "m"}}, DosTime{}));
    // In each case one bad item spoils the whole drop. Even the readable maps.pk3 is not taken
    // when junk.pk3 fails, so no rotation and no packages come back.
    const struct {
        std::vector<std::string> names;
        const char* says;
    } cases[] = {
        {{"maps.pk3", "junk.pk3"}, "Could not read the package"},
        {{"a.cfg", "b.cfg"}, "Drop one rotation at a time"},
        {{"notes.txt"}, "is neither"},
    };
    // Every problem text ends with the same promise that nothing was changed, whatever the cause.
    for (const auto& c : cases) {
        DroppedFiles d = Drop(c.names);
        EXPECT_NE(d.problem.find(c.says), std::string::npos) << d.problem;
        EXPECT_NE(d.problem.find("Nothing was changed."), std::string::npos);
        EXPECT_FALSE(d.rotation);
        EXPECT_TRUE(d.mapPackages.empty());
    }
}

}  // namespace
}  // namespace zindle
