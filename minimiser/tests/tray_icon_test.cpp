#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minimiser/tray_icon.h"

namespace minimiser {
namespace {

// A shell that answers each request from a script and logs it.
struct FakeShell : TrayShell {
    bool acceptsAdd = true;
    bool iconPresent = false;  // what Modify and Delete find
    std::vector<std::string> calls;

    bool Add(const TrayIconRecord& r) override {
        calls.push_back("add " + std::to_string(r.hWnd));
        if (!acceptsAdd || iconPresent) return false;
        return iconPresent = true;
    }
    bool Modify(const TrayIconRecord& r) override {
        calls.push_back("modify " + std::to_string(r.hWnd));
        return iconPresent;
    }
    bool Delete(const TrayIconRecord& r) override {
        calls.push_back("delete " + std::to_string(r.hWnd));
        const bool was = iconPresent;
        iconPresent = false;
        return was;
    }
};

using Calls = std::vector<std::string>;

TEST(TrayIcon, AddedOnConstructionDeletedOnDestruction) {
    FakeShell shell;
    {
        TrayIcon icon(shell, MakeTrayIconRecord(7, 9));
        EXPECT_TRUE(icon.Shown());
        EXPECT_EQ(shell.calls, Calls{"add 7"});
    }
    EXPECT_EQ(shell.calls, (Calls{"add 7", "delete 7"}));
    EXPECT_FALSE(shell.iconPresent);
}

TEST(TrayIcon, RefusedAtStartIsAddedWhenTheTaskBarComes) {
    FakeShell shell;
    shell.acceptsAdd = false;  // no task bar yet
    {
        TrayIcon icon(shell, MakeTrayIconRecord(7, 9));
        EXPECT_FALSE(icon.Shown());
        icon.OnTaskbarCreated();  // announced, but still refusing
        EXPECT_FALSE(icon.Shown());
        shell.acceptsAdd = true;
        icon.OnTaskbarCreated();
        EXPECT_TRUE(icon.Shown());
        EXPECT_TRUE(shell.iconPresent);
    }
    EXPECT_EQ(shell.calls, (Calls{"add 7", "add 7", "modify 7", "add 7", "delete 7"}));
}

TEST(TrayIcon, NeverAddedIsNeverDeleted) {
    FakeShell shell;
    shell.acceptsAdd = false;
    { TrayIcon icon(shell, MakeTrayIconRecord(7, 9)); }
    EXPECT_EQ(shell.calls, Calls{"add 7"});
}

TEST(TrayIcon, TaskBarRestartAddsTheIconAgain) {
    FakeShell shell;
    TrayIcon icon(shell, MakeTrayIconRecord(7, 9));
    shell.iconPresent = false;  // the new task bar knows no icons
    icon.OnTaskbarCreated();
    EXPECT_TRUE(icon.Shown());
    EXPECT_TRUE(shell.iconPresent);
    // Announced again while the icon is still there: the shell refuses a second
    // add, but the icon is shown and will be deleted at the end.
    icon.OnTaskbarCreated();
    EXPECT_TRUE(icon.Shown());
    EXPECT_EQ(shell.calls, (Calls{"add 7", "add 7", "add 7", "modify 7"}));
}

}  // namespace
}  // namespace minimiser
