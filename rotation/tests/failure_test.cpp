// Failing file, directory and zip steps: a Critical notice naming what failed
// and where, earlier files intact, no temporary file or scratch left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "rotation/files/file_system.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/writer/write_rotation_script_with.h"
#include "test_support.h"
#include "zip_reader.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32_handles.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zindle {
namespace {

using test::ListNames;
using test::ReadBytes;

// Placed before a write so tests can check that it survives the failure.
const std::string kOldScript = "earlier script\r\n";

// Fixture driving WriteRotationScriptWith with a chosen FileSystem, the system's by default. Every
// write uses the three-map rotation, the name GreshAll.cfg and the number 1.
class Failures : public test::WriterTest {
protected:
    CompletionNotice Write(RotationStyle style, const std::string& dir, FileSystem& files = SystemFiles()) {
        // Campaign asks for a description, and this answer lets it go on to its file steps.
        host_.answer = "Test";
        ScriptJob job{{"oasis", "battery", "goldrush"}, style, "GreshAll.cfg", dir, "1"};
        return WriteRotationScriptWith(job, host_, files, SystemPackages());
    }
    // A Critical notice whose first line is what failed, then the path, then a reason.
    void ExpectFailure(const CompletionNotice& notice, const std::string& what, const std::string& path) {
        EXPECT_EQ(notice.icon, NoticeIcon::Critical);
        // rfind at position 0 tests that the text begins with the failed step and then the path,
        // each ended by CRLF.
        EXPECT_EQ(notice.text.rfind(what + "\r\n" + path + "\r\n", 0), 0u) << notice.text;
        // The step, the path and two CRLFs take what.size() + path.size() + 4 bytes, so this check
        // demands a reason of at least two bytes.
        EXPECT_GT(notice.text.size(), what.size() + path.size() + 5) << "no reason given";
        EXPECT_TRUE(ListNames(temp_).empty()) << "scratch left behind";
    }
    std::string D() const { return Dir() + kSeparator; }
    test::RecordingHost host_;
};

// All four styles, so each file failure is checked on the Campaign path too.
const RotationStyle kStyles[] = {RotationStyle::ObjectiveCycle, RotationStyle::AbStopwatch,
                                 RotationStyle::AbbaStopwatch, RotationStyle::Campaign};

// The script path lies in the missing folder. No style creates that folder, and the test folder
// stays empty.
TEST_F(Failures, MissingDirectory) {
    std::string missing = Dir() + kSeparator + "gone";
    for (RotationStyle style : kStyles) {
        ExpectFailure(Write(style, missing), "Could not write the script file", missing + kSeparator + "greshall.cfg");
        EXPECT_TRUE(ListNames(dir_).empty()) << "the directory is not created";
    }
}

TEST_F(Failures, DirectoryInPlaceOfTheScript) {
    // Works as root too: nothing may replace a directory with a file.
    test::fs::create_directory(dir_ / "greshall.cfg");
    for (RotationStyle style : kStyles) {
        CompletionNotice notice = Write(style, Dir());
        EXPECT_EQ(notice.icon, NoticeIcon::Critical);
        EXPECT_NE(notice.text.find(D() + "greshall.cfg\r\n"), std::string::npos) << notice.text;
        EXPECT_TRUE(test::fs::is_directory(dir_ / "greshall.cfg"));
        EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"}) << "no temporary file, no package";
        EXPECT_TRUE(ListNames(temp_).empty());
    }
}

// A directory at the package path is refused before the description prompt. The earlier script and
// the directory stay in place.
TEST_F(Failures, DirectoryInPlaceOfThePackage) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    test::fs::create_directory(dir_ / "greshall1.pk3");
    CompletionNotice notice = Write(RotationStyle::Campaign, Dir());
    EXPECT_EQ(notice.icon, NoticeIcon::Critical);
    EXPECT_NE(notice.text.find(D() + "greshall1.pk3"), std::string::npos) << notice.text;
    EXPECT_TRUE(host_.prompts.empty());
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
    EXPECT_EQ(ListNames(dir_), (std::vector<std::string>{"greshall.cfg", "greshall1.pk3"}));
}

#ifndef _WIN32
// Mode 0555 removes write permission; access() confirms the change took hold, since a root run
// would pass the check anyway.
TEST_F(Failures, ReadOnlyDirectory) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    ASSERT_EQ(chmod(Dir().c_str(), 0555), 0);
    if (access(Dir().c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: the permission check cannot bite";
    for (RotationStyle style : kStyles) {
        ExpectFailure(Write(style, Dir()), "Could not write the script file", D() + "greshall.cfg");
        EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
        EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
    }
}
#else
// Share mode 0 denies every other open of the script while held lives, so each style fails at the
// script step and leaves no temporary file or package.
TEST_F(Failures, ScriptHeldOpenWithoutSharing) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    {
        // Another program holding the script open, sharing nothing.
        platform::UniqueFile held(CreateFileW((dir_ / "greshall.cfg").wstring().c_str(), GENERIC_READ, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        for (RotationStyle style : kStyles) {
            ExpectFailure(Write(style, Dir()), "Could not write the script file", D() + "greshall.cfg");
            EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"}) << "no temporary file, no package";
        }
    }
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
}
#endif

// A zip component that fails, as a full disk or a vanished folder would make it.
class FailingZip : public ZipComponent {
public:
    // The archive path is ignored; only AddFile is reached in these tests.
    void ArchivePath(const std::string&) override {}
    // Records the file handed over and whether it exists at that moment, then throws as a failing
    // component would.
    void AddFile(const std::string& path) override {
        seenFile = path;
        seenExisted = test::fs::exists(test::PathOf(path));
        throw ZipFailure("Could not write the package\r\nsomewhere.pk3\r\nThe disk is full.");
    }
    std::string seenFile;
    bool seenExisted = false;
};

// Host whose Zip() hands the writer the failing component instead of a working one.
class FailingZipHost : public test::RecordingHost {
public:
    FailingZip failing;
    ZipComponent& Zip() override { return failing; }
};

// The package step fails after the definition is in scratch. The component's message becomes the
// notice verbatim, the earlier script stays, no package appears, and the scratch under temp_ is
// removed.
TEST_F(Failures, ZipFailureKeepsTheEarlierScriptAndRemovesTheScratch) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    FailingZipHost host;
    ScriptJob job{{"oasis"}, RotationStyle::Campaign, "GreshAll.cfg", Dir(), "1"};
    CompletionNotice notice = WriteRotationScript(job, host);
    EXPECT_EQ(notice.icon, NoticeIcon::Critical);
    EXPECT_EQ(notice.text, "Could not write the package\r\nsomewhere.pk3\r\nThe disk is full.");
    EXPECT_TRUE(host.failing.seenExisted) << "the definition exists while the zip component runs";
    // The definition file lies under the temporary folder, at scripts/greshall1.campaign below the
    // scratch root.
    EXPECT_EQ(host.failing.seenFile.rfind(test::Utf8Of(temp_), 0), 0u) << "scratch lies under the temporary folder";
    EXPECT_NE(host.failing.seenFile.find(std::string(1, kSeparator) + "scripts" + kSeparator + "greshall1.campaign"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
    EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
    EXPECT_TRUE(ListNames(temp_).empty());
}

// The system's files, with one chosen step made to fail.
class FaultyFiles : public FileSystem {
public:
    // Decides per operation name and path whether that step throws; when it is unset, nothing
    // fails.
    std::function<bool(const std::string& op, const std::string& path)> fails;
    FileSystem& real = SystemFiles();

    // Throws a FileFailure naming the path with the reason "Injected failure."
    void Check(const std::string& op, const std::string& path) {
        if (fails && fails(op, path)) throw FileFailure(path, "Injected failure.");
    }
    // Conversion, the replaceability check, reads, making the private folder and removing files
    // are forwarded without a check, so they never fail here.
    std::optional<std::string> ToCodePage(const std::string& t) override { return real.ToCodePage(t); }
    bool NeedsNoConversion(std::string_view t) const override { return real.NeedsNoConversion(t); }
    std::unique_ptr<TempFile> CreateTempBeside(const std::string& d) override {
        Check("temp", d);
        return real.CreateTempBeside(d);
    }
    void CheckReplaceable(const std::string& d) override { real.CheckReplaceable(d); }
    void Replace(const std::string& t, const std::string& d) override {
        Check("replace", d);
        real.Replace(t, d);
    }
    std::optional<std::string> ReadIfExists(const std::string& p, size_t limit) override {
        return real.ReadIfExists(p, limit);
    }
    void WriteNewFile(const std::string& p, const std::string& b) override {
        Check("new", p);
        real.WriteNewFile(p, b);
    }
    std::string MakePrivateTempDir() override { return real.MakePrivateTempDir(); }
    void MakeDir(const std::string& p) override {
        Check("mkdir", p);
        real.MakeDir(p);
    }
    void RemoveDir(const std::string& p) override {
        Check("rmdir", p);
        real.RemoveDir(p);
    }
    void RemoveFile(const std::string& p) override { real.RemoveFile(p); }
};

// Only the replace onto a .cfg path fails, and that step comes last. For Campaign the package is
// already in place when the script's replace fails, yet the earlier script is kept.
TEST_F(Failures, ScriptReplaceFailingLastKeepsTheEarlierScript) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    FaultyFiles files;
    files.fails = [](const std::string& op, const std::string& path) {
        // The size test keeps compare within the string, and compare checks its last four bytes.
        return op == "replace" && path.size() > 4 && path.compare(path.size() - 4, 4, ".cfg") == 0;
    };
    for (RotationStyle style : {RotationStyle::ObjectiveCycle, RotationStyle::Campaign}) {
        CompletionNotice notice = Write(style, Dir(), files);
        ExpectFailure(notice, "Could not replace the script file", D() + "greshall.cfg");
        EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
    }
    // The campaign's package was already in place; the notice says so.
    EXPECT_EQ(ListNames(dir_), (std::vector<std::string>{"greshall.cfg", "greshall1.pk3"}));
    // The package left in place still holds just its one definition.
    EXPECT_EQ(test::ReadZipChecked(ReadBytes(dir_ / "greshall1.pk3")).size(), 1u);
}

// A host that notes, at each question, whether a file is still in the folder.
class WatchingHost : public test::RecordingHost {
public:
    explicit WatchingHost(test::fs::path watched) : watched_(std::move(watched)) {}
    std::vector<bool> seen;  // one per question, in order
    // Notes whether the watched file still exists before giving the recorded answer.
    std::optional<std::string> AskText(const std::string& prompt) override {
        seen.push_back(test::fs::exists(watched_));
        return RecordingHost::AskText(prompt);
    }
    bool WriteDespiteMissingMaps(const MapCheckReport& report) override {
        seen.push_back(test::fs::exists(watched_));
        return RecordingHost::WriteDespiteMissingMaps(report);
    }

private:
    test::fs::path watched_;
};

// A stale temporary file is placed beside the script before each write, and the rotation names
// maps the folder has no packages for. Every question must come while the stale file is still
// there. After the failed replace, that file and every .tmp name must be gone.
TEST_F(Failures, FinalRenameFailingWithAStaleTemporaryFile) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    const test::fs::path stale = dir_ / ".zindle-stale000.tmp";
    FaultyFiles files;
    files.fails = [](const std::string& op, const std::string& path) {
        return op == "replace" && path.size() > 4 && path.compare(path.size() - 4, 4, ".cfg") == 0;
    };
    for (RotationStyle style : kStyles) {
        SCOPED_TRACE(static_cast<int>(style));
        test::WriteBytes(stale, "left by a writer that crashed");
        WatchingHost host(stale);
        host.answer = "Test";
        ScriptJob job{{"oasis", "nowhere"}, style, "GreshAll.cfg", Dir(), "1"};
        ExpectFailure(WriteRotationScriptWith(job, host, files, SystemPackages()), "Could not replace the script file",
                      D() + "greshall.cfg");
        EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
        // Every question came while the folder was as it was; the sweep came
        // only with the first write after them.
        const std::vector<bool> asked(style == RotationStyle::Campaign ? 2 : 1, true);
        EXPECT_EQ(host.seen, asked);
        EXPECT_FALSE(test::fs::exists(stale));
        // The writer's own temporary file must also be gone once the replace has failed.
        for (const std::string& name : ListNames(dir_)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

// Writing the definition file into scratch fails. The notice names that step, the earlier script
// stays, and the scratch is removed.
TEST_F(Failures, DefinitionFileFailingLeavesNoScratch) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    FaultyFiles files;
    files.fails = [](const std::string& op, const std::string&) { return op == "new"; };
    CompletionNotice notice = Write(RotationStyle::Campaign, Dir(), files);
    EXPECT_EQ(notice.icon, NoticeIcon::Critical);
    EXPECT_EQ(notice.text.rfind("Could not write the campaign definition into the scratch directory\r\n", 0), 0u);
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
    EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
    EXPECT_TRUE(ListNames(temp_).empty());
}

// Making a folder in scratch fails. The notice ends the path at scripts and then gives the
// injected reason, and the private folder is still removed.
TEST_F(Failures, ScratchFolderFailingLeavesNoScratch) {
    test::WriteBytes(dir_ / "greshall.cfg", kOldScript);
    FaultyFiles files;
    files.fails = [](const std::string& op, const std::string&) { return op == "mkdir"; };
    CompletionNotice notice = Write(RotationStyle::Campaign, Dir(), files);
    EXPECT_EQ(notice.icon, NoticeIcon::Critical);
    EXPECT_EQ(notice.text.rfind("Could not write the campaign definition into the scratch directory\r\n", 0), 0u);
    EXPECT_NE(notice.text.find(kSeparator + std::string("scripts\r\nInjected failure.")), std::string::npos)
        << notice.text;
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), kOldScript);
    EXPECT_EQ(ListNames(dir_), std::vector<std::string>{"greshall.cfg"});
    EXPECT_TRUE(ListNames(temp_).empty()) << "the private folder is removed";
}

// Only the scratch removal fails. Both files are written, yet the notice is Critical, starts with
// that step and says the files were written.
TEST_F(Failures, ScratchThatCannotBeRemovedIsReportedAfterWriting) {
    FaultyFiles files;
    files.fails = [](const std::string& op, const std::string&) { return op == "rmdir"; };
    CompletionNotice notice = Write(RotationStyle::Campaign, Dir(), files);
    EXPECT_EQ(notice.icon, NoticeIcon::Critical);
    EXPECT_EQ(notice.text.rfind("Could not remove the scratch directory\r\n", 0), 0u) << notice.text;
    EXPECT_NE(notice.text.find("were written"), std::string::npos);
    // The script on disk is the new one, matching the golden campaign script.
    EXPECT_EQ(ReadBytes(dir_ / "greshall.cfg"), test::Golden("campaign_script.cfg"));
    EXPECT_EQ(ListNames(dir_), (std::vector<std::string>{"greshall.cfg", "greshall1.pk3"}));
}

}  // namespace
}  // namespace zindle
