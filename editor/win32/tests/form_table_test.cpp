// The form builder when a control cannot be made.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"

namespace zindle::win32 {
namespace {

TEST(Form, AControlThatCannotBeCreatedIsNamedWithTheSystemsReason) {
    // A parent that no longer exists: every child window is refused.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
    ASSERT_NE(gone, nullptr);
    DestroyWindow(gone);
    const std::vector<ControlSpec> table = {{201, "Command9", ControlKind::Button, L"Go", 0, 0, 100, 100, {}}};
    Form form;
    try {
        form.Create(gone, GetModuleHandleW(nullptr), table);
        FAIL() << "no CreationFailure";
    } catch (const CreationFailure& f) {
        EXPECT_EQ(f.Text(), L"Could not create the control Command9:\r\n" + SystemMessage(ERROR_INVALID_WINDOW_HANDLE))
            << f.what();
    }
}

}  // namespace
}  // namespace zindle::win32
