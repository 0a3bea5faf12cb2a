// Temporary files beside the script: a crashed writer's are removed by the
// next write into the folder, a running writer's are left alone.
#include <gtest/gtest.h>

#include "rotation/writer/write_rotation_script.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32_handles.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/posix_handles.h"
#endif

namespace zindle {
namespace {

// Holds a temporary file the way a running writer does.
class LiveWriterFile {
public:
    explicit LiveWriterFile(const test::fs::path& path) {
#ifdef _WIN32
        file_.reset(CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(file_);
#else
        file_.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
        EXPECT_TRUE(file_);
        EXPECT_EQ(::flock(file_.get(), LOCK_EX | LOCK_NB), 0);
#endif
    }

private:
#ifdef _WIN32
    platform::UniqueFile file_;
#else
    platform::UniqueFd file_;
#endif
};

class TempFiles : public test::WriterTest {};

TEST_F(TempFiles, AbandonedTemporaryFilesGoLiveOnesStay) {
    test::WriteBytes(dir_ / ".zindle-abandon1.tmp", std::string(100000, 'x'));  // left by a crash
    test::WriteBytes(dir_ / "notes.zindle-abandon2.tmp", "not a name this program makes");
    LiveWriterFile live(dir_ / ".zindle-running1.tmp");
    test::RecordingHost host;
    host.answer = "Test";
    for (RotationStyle style : {RotationStyle::ObjectiveCycle, RotationStyle::Campaign}) {
        ScriptJob job{{"oasis"}, style, "GreshAll.cfg", Dir(), "1"};
        EXPECT_EQ(WriteRotationScript(job, host).icon, NoticeIcon::Exclamation);
    }
    EXPECT_EQ(test::ListNames(dir_), (std::vector<std::string>{".zindle-running1.tmp", "greshall.cfg", "greshall1.pk3",
                                                               "notes.zindle-abandon2.tmp"}));
}

}  // namespace
}  // namespace zindle
