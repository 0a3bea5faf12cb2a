// The main window's table laid out at each DPI a screen is set to: every
// caption whole in its control, measured with the fonts the layout gives the
// controls. Runs the layout in this process, under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "editor/form/rotation_controls.h"
#include "editor/form/rotation_window.h"
#include "tests/support/fake_settings_store.h"

namespace zindle {
namespace {

// What a control shows beside its caption, at the least: the button's edges,
// the mark of an option button or check box with its gap, a frame's corner,
// a combo box's drop-down button and edges.
int Beside(win32::ControlKind kind, UINT dpi) {
    using K = win32::ControlKind;
    switch (kind) {
    case K::Button:
        return win32::ScaleFrom96(6, dpi);
    case K::OptionButton:
    case K::CheckBox:
        return GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + win32::ScaleFrom96(3, dpi);
    case K::Frame:
        return win32::ScaleFrom96(14, dpi);
    case K::ComboBox:
        return GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) + win32::ScaleFrom96(6, dpi);
    default:
        return 0;
    }
}

// The caption's size in the control's font: one line, or for the check box
// lines broken at words within the room beside its mark.
SIZE CaptionSize(HWND control, const std::wstring& caption, UINT flags, int width) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc, caption.c_str(), -1, &r, flags | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

TEST(CaptionFit, EveryCaptionWholeAtEveryDpi) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    FakeSettingsStore settings;
    std::unique_ptr<RotationWindow> w = CreateRotationWindow(GetModuleHandleW(nullptr), settings);
    ASSERT_NE(w, nullptr);
    for (UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
        w->form.Layout(dpi);
        for (const RotationControl& row : RotationControls()) {
            const win32::ControlSpec& c = row.spec;
            if (!c.caption || !*c.caption || c.kind == win32::ControlKind::Component) continue;
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " DPI");
            HWND h = w->Ctl(c.id);
            RECT r{};
            GetWindowRect(h, &r);
            const int width = r.right - r.left, height = r.bottom - r.top;
            const int room = width - Beside(c.kind, dpi);
            if (c.kind == win32::ControlKind::CheckBox) {
                SIZE s = CaptionSize(h, c.caption, DT_WORDBREAK, room);
                EXPECT_LE(s.cy, height) << "lines of the check box's caption";
                EXPECT_LE(s.cx, room);
            } else {
                SIZE s = CaptionSize(h, c.caption, DT_SINGLELINE, 0);
                EXPECT_LE(s.cx, room) << "caption width beside what the control draws";
                EXPECT_LE(s.cy, height);
            }
        }
    }
}

}  // namespace
}  // namespace zindle
