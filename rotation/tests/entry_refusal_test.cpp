// What "Add" asks before taking a map name: it must refuse exactly what the
// writer would refuse later.
#include <gtest/gtest.h>

#include <set>

#include "rotation/checks/entry_check.h"
#include "rotation/writer/write_rotation_script.h"
#include "test_support.h"

namespace zindle {
namespace {

// Fixture that only supplies a recording host for the writer.
class EntryRefusal : public test::WriterTest {
protected:
    test::RecordingHost host_;
};

// Each sample is given both to MapEntryRefusal and, alone, to the writer. A reason must exist
// exactly when the writer's notice is NotWritten, and every reason must be non-empty.
TEST_F(EntryRefusal, AgreesWithTheWriter) {
    const std::string entries[] = {"oasis",   "",       "caf-[1.2]_x", "caf\xC3\xA9",        "oasis;quit",
                                   "oa\"sis", "oa sis", "oa\tsis",     "oa\x01sis",          "oa\xC2\xA0sis",
                                   "x//y",    "a/*b",   "a/b*c",       std::string(54, 'm'), std::string(55, 'm')};
    for (const std::string& entry : entries) {
        std::optional<std::string> reason = MapEntryRefusal(entry);
        ScriptJob job{{entry}, RotationStyle::ObjectiveCycle, "GreshAll.cfg", Dir(), "1"};
        CompletionNotice notice = WriteRotationScript(job, host_);
        EXPECT_EQ(reason.has_value(), notice.outcome == NoticeOutcome::NotWritten)
            << testing::PrintToString(entry) << ": " << notice.text;
        if (reason) {
            EXPECT_FALSE(reason->empty());
        }
    }
    // Different faults, different groups in a notice.
    std::set<std::string> reasons;
    for (const std::string& entry :
         std::vector<std::string>{"oa sis", "caf\xC3\xA9", "x//y", std::string(55, 'm'), std::string("a\\b")})
        reasons.insert(MapEntryRefusal(entry).value_or(""));
    EXPECT_EQ(reasons.size(), 5u);
    EXPECT_EQ(reasons.count(""), 0u);
}

}  // namespace
}  // namespace zindle
