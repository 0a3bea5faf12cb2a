// The map check over real folders of packages, and its place in the writer.
#include "rotation/packages/map_check.h"

#include <gtest/gtest.h>

#include "rotation/files/file_system.h"
#include "rotation/tests/test_support.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_format.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32_handles.h"
#endif

namespace zindle {
namespace {

using Names = std::vector<std::string>;

std::string Package(const std::vector<ZipEntry>& entries) { return BuildZipArchive(entries, DosTime{}); }
// Arena text of one block whose map key names the given map, with CRLF line ends; for example
// Arena("alpha") is what lets alpha count in the Campaign style.
std::string Arena(const std::string& map) { return "{\r\n  map \"" + map + "\"\r\n}\r\n"; }

// SetUp fills the WriterTest folder with packages covering each way a rotation entry can be found
// or missed.
class MapCheck : public test::WriterTest {
protected:
    void SetUp() override {
        test::WriterTest::SetUp();
        // alpha.pk3 holds both maps/alpha.bsp and an arena naming alpha, so alpha is expected
        // present in every style.
        Put("alpha.pk3", Package({{"maps/alpha.bsp", "a"}, {"scripts/alpha.arena", Arena("alpha")}}));
        // Several maps in one package, none with an arena of its own...
        Put("MULTI.PK3", Package({{"maps\\Beta.bsp", "b"}, {"MAPS/gamma.BSP", "g"}}));
        // ...and an arena for one of them in another package.
        Put("names.pk3", Package({{"scripts/names.arena", Arena("Gamma")}}));
        // A package named like a map that holds another map, and a campaign package.
        Put("delta.pk3", Package({{"maps/other.bsp", "o"}}));
        // camp1.pk3 holds a campaign script but no maps/camp1.bsp, so camp1 is expected missing in
        // every style.
        Put("camp1.pk3", Package({{"scripts/camp1.campaign", "{ }"}}));
        // Bytes that are no zip at all: the scan is expected to list broken.pk3 as unreadable,
        // with "not a zip archive" in its problem, rather than fail.
        Put("broken.pk3", "not a zip");
        // A real archive holding maps/epsilon.bsp but named .txt; epsilon is still expected
        // missing, so an archive under this name does not count.
        Put("epsilon.txt", Package({{"maps/epsilon.bsp", "e"}}));
        // A folder named like a package: zeta is expected missing, and the folder is not reported
        // unreadable, since unreadable holds broken.pk3 alone.
        test::fs::create_directory(dir_ / "zeta.pk3");
    }
    // A package the server deletes at start: what it holds does not count.
    void PutDeleted() {
        test::WriteBytes(dir_ / test::fs::u8path(kDeleted),
                         Package({{"maps/eta.bsp", "e"}, {"scripts/eta.arena", Arena("eta")}}));
    }
    // The name holds bytes outside printable ASCII, which ServerDeletesPackageName treats as a
    // package the server deletes; eta is only in it, so eta is expected missing.
    static constexpr const char* kDeleted = "caf\xC3\xA9.pk3";
    void Put(const std::string& name, const std::string& bytes) { test::WriteBytes(dir_ / name, bytes); }
    // Folder path with a trailing separator; CheckMaps is expected to hand this exact string back
    // in the report's folder.
    std::string D() const { return Dir() + kSeparator; }
    // Reduces a report to the rotation entries as spelled, in report order, so tests compare names
    // and not reasons.
    static Names Entries(const MapCheckReport& r) {
        Names n;
        for (const MissingMap& m : r.missing) n.emplace_back(m.entry);
        return n;
    }
};

// BETA is held only as maps\Beta.bsp and gamma as MAPS/gamma.BSP, delta.pk3 holds only other.bsp,
// and the repeats alpha and bEtA are expected at most once under their first spelling. Oasis and
// fueldump are held by no test package yet are never expected missing.
TEST_F(MapCheck, MissingEntriesForEachStyle) {
    const RotationList rotation = {"alpha", "BETA", "gamma", "delta",    "camp1", "epsilon",
                                   "zeta",  "eta",  "Oasis", "fueldump", "alpha", "bEtA"};
    PutDeleted();
    const struct {
        RotationStyle style;
        Names missing;
    } cases[] = {
        {RotationStyle::ObjectiveCycle, {"delta", "camp1", "epsilon", "zeta", "eta"}},
        {RotationStyle::AbbaStopwatch, {"delta", "camp1", "epsilon", "zeta", "eta"}},
        {RotationStyle::Campaign, {"BETA", "delta", "camp1", "epsilon", "zeta", "eta"}},
    };
    for (const auto& c : cases) {
        // Arena names are read only for Campaign, the one style here in which a map without an
        // arena is missing; that is why BETA is missing there alone.
        bool arenas = c.style == RotationStyle::Campaign;
        MapCheckReport r = CheckMaps(rotation, c.style, D(), ScanPackages(D(), SystemPackages(), arenas));
        EXPECT_EQ(Entries(r), c.missing);
        EXPECT_EQ(r.folder, D());
        ASSERT_EQ(r.unreadable.size(), 1u);
        EXPECT_EQ(r.unreadable[0].name, "broken.pk3");
        EXPECT_NE(r.unreadable[0].problem.find("not a zip archive"), std::string::npos);
        ASSERT_EQ(r.deleted.size(), 1u);
        EXPECT_EQ(r.deleted[0].name, kDeleted);
        // In Campaign, BETA comes before delta in the missing list, so delta's reason sits at
        // index 1 there and at 0 in the other styles.
        EXPECT_EQ(r.missing[arenas ? 1 : 0].Reason(), "no package in the folder holds maps/delta.bsp");
        if (arenas) {
            EXPECT_EQ(r.missing[0].Reason(),
                      "maps/BETA.bsp is in MULTI.PK3, but no scripts/*.arena file names it, so "
                      "the campaign menus cannot show it");
        }
        // The question is expected to name the folder, each missing entry and unreadable package
        // with its reason, each deleted package on a CRLF line, and to end by asking whether to
        // write anyway.
        std::string question = MissingMapsQuestion(r);
        for (const std::string& text : {D(), std::string("delta: no package"), std::string("broken.pk3: not a zip"),
                                        std::string("The server deletes these packages at start and stops"),
                                        std::string(kDeleted) + "\r\n", std::string("Write the configuration anyway?")})
            EXPECT_NE(question.find(text), std::string::npos) << text << " in " << question;
    }
}

// 3000 entries where even numbers are held and odd ones missing, then the same 3000 again in upper
// case; each missing name is expected once, in first-seen order, so repeats are matched regardless
// of case.
TEST_F(MapCheck, LargeRotationEachMissingEntryOnceInOrder) {
    std::vector<ZipEntry> held;
    RotationList rotation;
    Names missing;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "m" + std::to_string(i);
        if (i % 2 == 0)
            held.push_back({"maps/" + name + ".bsp", "x"});
        else
            missing.push_back(name);
        rotation.push_back(name);
    }
    for (int i = 0; i < 3000; ++i) rotation.push_back("M" + std::to_string(i));  // the same maps again
    Put("many.pk3", Package(held));
    MapCheckReport r =
        CheckMaps(rotation, RotationStyle::ObjectiveCycle, D(), ScanPackages(D(), SystemPackages(), false));
    EXPECT_EQ(Entries(r), missing);
}

// With 20 missing entries the question lists the first 15, m0 to m14, then "... and 5 more" since
// 20 - 15 = 5; m15 never appears.
TEST(MapCheckQuestion, LongListsEndWithACount) {
    RotationList rotation;
    for (int i = 0; i < 20; ++i) rotation.push_back("m" + std::to_string(i));
    MapCheckReport r;
    // Each entry gets an empty second member, yet its reason is still expected to read "no package
    // in the folder holds maps/<entry>.bsp".
    for (const MapName& entry : rotation) r.missing.push_back({entry, {}});
    std::string q = MissingMapsQuestion(r);
    EXPECT_NE(q.find("m14: no package in the folder holds maps/m14.bsp\r\n... and 5 more\r\n"), std::string::npos) << q;
    EXPECT_EQ(q.find("m15"), std::string::npos);
}

// WriteRotationScript runs the map check after its own refusals and before asking for a
// description; declining cancels and leaves the folder's listing unchanged. One report per style:
// in Campaign alpha has its arena, so only delta remains.
TEST_F(MapCheck, WriterAsksAfterItsRefusalsAndBeforeTheDescription) {
    const Names before = test::ListNames(dir_);
    test::RecordingHost host;
    host.writeDespiteMissing = false;
    for (RotationStyle style : {RotationStyle::ObjectiveCycle, RotationStyle::Campaign}) {
        ScriptJob job{{"alpha", "delta"}, style, "rot", Dir(), "1"};
        CompletionNotice n = WriteRotationScript(job, host);
        EXPECT_EQ(n.outcome, NoticeOutcome::Cancelled);
        EXPECT_EQ(test::ListNames(dir_), before) << "declined: nothing written";
    }
    EXPECT_TRUE(host.prompts.empty()) << "no description asked after No";
    ASSERT_EQ(host.mapReports.size(), 2u);
    EXPECT_EQ(Entries(host.mapReports[1]), (Names{"delta"}));

    // A refused rotation is refused before any question.
    ScriptJob eleven{Names(11, "delta"), RotationStyle::Campaign, "rot", Dir(), "1"};
    EXPECT_EQ(WriteRotationScript(eleven, host).icon, NoticeIcon::Critical);
    EXPECT_EQ(host.mapReports.size(), 2u);

    // Nothing missing: no question; Yes: written.
    host.writeDespiteMissing = true;
    // alpha, gamma and radar all count as present in Campaign, so no report reaches the host and
    // the script is written.
    ScriptJob present{{"alpha", "gamma", "radar"}, RotationStyle::Campaign, "rot", Dir(), "1"};
    EXPECT_EQ(WriteRotationScript(present, host).outcome, NoticeOutcome::Written);
    EXPECT_EQ(host.mapReports.size(), 2u);
    ScriptJob missing{{"alpha", "delta"}, RotationStyle::ObjectiveCycle, "rot", Dir(), "1"};
    // With writeDespiteMissing true, the same missing delta yields a third report and a written
    // script whose first line sets d1 to game type 2 and map alpha.
    EXPECT_EQ(WriteRotationScript(missing, host).outcome, NoticeOutcome::Written);
    EXPECT_EQ(host.mapReports.size(), 3u);
    EXPECT_EQ(test::ReadBytes(dir_ / "rot.cfg").find("set d1 \"set g_gametype 2 ; map alpha"), 0u);
}

// A deleted package alone, with nothing missing, still makes the writer ask; the question says the
// folder holds every map, names the package, and has no "Can't find map" text.
TEST_F(MapCheck, APackageTheServerDeletesIsAskedAboutAlone) {
    PutDeleted();
    test::RecordingHost host;
    host.writeDespiteMissing = false;
    ScriptJob job{{"alpha"}, RotationStyle::ObjectiveCycle, "rot", Dir(), "1"};
    EXPECT_EQ(WriteRotationScript(job, host).outcome, NoticeOutcome::Cancelled);
    ASSERT_EQ(host.mapReports.size(), 1u);
    EXPECT_TRUE(host.mapReports[0].missing.empty());
    const std::string question = MissingMapsQuestion(host.mapReports[0]);
    EXPECT_NE(question.find("hold every map of the rotation"), std::string::npos) << question;
    EXPECT_NE(question.find(kDeleted), std::string::npos) << question;
    EXPECT_EQ(question.find("Can't find map"), std::string::npos) << question;
    EXPECT_FALSE(test::fs::exists(dir_ / "rot.cfg"));
}

// Space through tilde never mark a package; DEL 0x7F, control 0x1F and the high bytes in the other
// two names each do.
TEST(ServerDeletesPackageName, AnyByteOutsidePrintableAscii) {
    EXPECT_FALSE(ServerDeletesPackageName(" !~azAZ09.pk3"));
    for (const char* name : {"caf\xC3\xA9.pk3", "a\x7F.pk3", "a\x1F.pk3", "arena1\xE9.pk3"})
        EXPECT_TRUE(ServerDeletesPackageName(name)) << name;
}

#ifdef _WIN32
// Windows only: opens alpha.pk3 for reading and writing while sharing both, as a running server
// might, then expects the check to still find alpha and the held handle to read one byte
// afterwards.
TEST_F(MapCheck, PackageHeldOpenByAServerIsStillRead) {
    // A server may hold its packages open, even for writing; the check must
    // neither be refused nor disturb it.
    platform::UniqueFile server(CreateFileW((dir_ / "alpha.pk3").wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(server);
    const RotationList rotation = {"alpha"};
    MapCheckReport r = CheckMaps(rotation, RotationStyle::Campaign, D(), ScanPackages(D(), SystemPackages(), true));
    EXPECT_TRUE(r.missing.empty());
    char byte = 0;
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(server.get(), &byte, 1, &got, nullptr) && got == 1) << "the server's handle still works";
}
#endif

}  // namespace
}  // namespace zindle
