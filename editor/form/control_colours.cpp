#include "editor/form/control_colours.h"

namespace zindle {

HBRUSH ColourStaticControl(HDC dc, win32::ControlKind kind) {
    using K = win32::ControlKind;
    switch (kind) {
    case K::Label:
        // Transparent: the window's face shows through, and a caption that
        // shrinks leaves nothing behind once the window repaints there.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case K::CheckBox:
    case K::OptionButton:
    case K::Frame:
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    default:
        return nullptr;
    }
}

}  // namespace zindle
