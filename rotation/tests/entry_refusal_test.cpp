// What "Add" asks before taking a map name: it must refuse exactly what the
// writer would refuse later.
#include <gtest/gtest.h>

#include "rotation/checks/entry_check.h"
#include "rotation/writer/write_rotation_script.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zindle {
namespace {

class EntryRefusal : public test::WriterTest {
protected:
    test::RecordingHost host_;
};

TEST_F(EntryRefusal, AgreesWithTheWriter) {
    const char* entries[] = {"oasis", "", "caf\xC3\xA9-[1.2]_x", "oasis;quit", "oa\"sis", "oa sis", "oa\tsis",
                             "oa\x01sis", "oa\xC2\xA0sis"};
    for (const char* entry : entries) {
        std::optional<std::string> reason = MapEntryRefusal(entry, SystemFiles());
        ScriptJob job{{entry}, RotationStyle::ObjectiveCycle, "GreshAll.cfg", Dir(), "1"};
        CompletionNotice notice = WriteRotationScript(job, host_);
        EXPECT_EQ(reason.has_value(), notice.outcome == NoticeOutcome::NotWritten)
            << testing::PrintToString(entry) << ": " << notice.text;
        if (reason) {
            EXPECT_FALSE(reason->empty());
        }
    }
#ifdef _WIN32
    // Different faults, different groups. A snowman fits no single-byte code page.
    if (GetACP() == CP_UTF8) GTEST_SKIP() << "the code page holds every character";
    std::optional<std::string> codePage = MapEntryRefusal("oa\xE2\x98\x83sis", SystemFiles());
    ASSERT_TRUE(codePage.has_value());
    EXPECT_NE(codePage, MapEntryRefusal("oa sis", SystemFiles()));
#endif
}

}  // namespace
}  // namespace zindle
