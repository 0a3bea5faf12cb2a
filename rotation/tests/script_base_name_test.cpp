#include <gtest/gtest.h>

#include "rotation/writer/write_rotation_script.h"

namespace zindle {
namespace {

TEST(ScriptBaseName, RemovesEveryLowerCaseCfgThenLowerCases) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"GreshAll.cfg", "greshall"},
        {"GreshAll", "greshall"},
        {"GreshAll.CFG", "greshall.cfg"},  // removal before lower-casing
        {"My.CFG", "my.cfg"},
        {"x.Cfg", "x.cfg"},
        {"a.cfgb.cfg", "ab"},
        {".cfg.cfg", ""},
        {".c.cfgfg", ".cfg"},  // one pass: a ".cfg" formed by a removal stays
        {"", ""},
        {"sub\\Name.cfg", "sub\\name"},
        {"gresh", "gresh"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptBaseName(c.name), c.base) << c.name;
}

TEST(ScriptBaseName, LowerCasesBeyondAsciiOnWindows) {
    // "ÄÖ" in UTF-8: Windows maps them to "äö"; the native build lower-cases A-Z only.
#ifdef _WIN32
    EXPECT_EQ(ScriptBaseName("\xC3\x84\xC3\x96X.cfg"), "\xC3\xA4\xC3\xB6x");
#else
    EXPECT_EQ(ScriptBaseName("\xC3\x84\xC3\x96X.cfg"), "\xC3\x84\xC3\x96x");
#endif
}

}  // namespace
}  // namespace zindle
