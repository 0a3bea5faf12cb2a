#pragma once
// The file list's tooltip: which maps the package under the mouse holds, or
// why it holds none. The package is read when the tip is about to show,
// never at a refresh, so listing a folder stays as fast as before.
#include <windows.h>

#include <string>

namespace zindle {

class FileTip {
public:
    // Makes the tooltip for the file list `list`; it goes with its owner.
    void Create(HWND owner, HWND list, HINSTANCE instance);
    // A message from the program's loop: the file list's mouse messages
    // reach the tooltip this way rather than through a subclass of the list,
    // which would slow every message the list gets (a refresh sends it one
    // per file).
    void Relay(const MSG& msg);
    // TTN_GETDISPINFOW: the text for the entry under the mouse, the package
    // read from `folder` (the browsed path). False for other notices.
    bool OnNotify(NMHDR& notice, const std::wstring& folder);
    // The tip's font and width follow the window's DPI.
    void SetDpi(UINT dpi);
    HWND Handle() const { return tip_; }

private:
    HWND tip_ = nullptr;
    HWND list_ = nullptr;
    int item_ = -1;      // the entry under the mouse
    std::wstring text_;  // shown by the tooltip until the next notice
};

}  // namespace zindle
