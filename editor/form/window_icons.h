#pragma once
// The window's icons, loaded at the sizes its DPI asks for from the
// program's multi-size icon, so that the title bar shows a picture drawn for
// its size rather than a squashed larger one.
#include <windows.h>

#include "platform/win32_handles.h"

namespace zindle {

class WindowIcons {
public:
    // Loads icon `id` of `instance` for the DPI and gives it to the window
    // (WM_SETICON); the icons it replaces are freed after.
    void Set(HWND window, HINSTANCE instance, int id, UINT dpi);

private:
    platform::UniqueIcon big_, small_;
};

}  // namespace zindle
