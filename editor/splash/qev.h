#pragma once
// The splash window qev: one picture on black for two and a half seconds.
#include <windows.h>

#include <functional>

namespace zindle {

struct QevEvents {
    // Timer1's one tick: runs after the splash window has been destroyed.
    std::function<void()> onTick;
    // The splash window was closed before its timer ticked (its close box, say).
    std::function<void()> onClosed;
};

// Control ids and the window class, for tests that look at the window.
constexpr int kQevImage1 = 101;
constexpr wchar_t kQevClass[] = L"ZindleQev";

// Registers the class if needed, creates qev (its Load starts Timer1), sizes,
// centres and shows it, and returns at once. Throws win32::CreationFailure when
// the class or the window cannot be made.
HWND ShowSplash(HINSTANCE instance, QevEvents events);

}  // namespace zindle
