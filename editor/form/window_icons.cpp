/*
 * Loads the program's icon at the big and small icon widths the system gives for the window's DPI.
 * It hands each icon that loaded to the window, then keeps it in the object so the handle outlives
 * the message.
 */
#include "editor/form/window_icons.h"

namespace zindle {

namespace {

// Width and height are both `size`; a failed load gives a null handle, which Set skips.
HICON LoadIconSized(HINSTANCE instance, int id, int size) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace

void WindowIcons::Set(HWND window, HINSTANCE instance, int id, UINT dpi) {
    platform::UniqueIcon big(LoadIconSized(instance, id, GetSystemMetricsForDpi(SM_CXICON, dpi)));
    platform::UniqueIcon small(LoadIconSized(instance, id, GetSystemMetricsForDpi(SM_CXSMICON, dpi)));
    if (big) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    if (small) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    // The window no longer shows the old ones.
    if (big) big_ = std::move(big);
    if (small) small_ = std::move(small);
}

}  // namespace zindle
