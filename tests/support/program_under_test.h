#pragma once
// For tests that drive one of the programs from another process, as a user's
// clicks and keys would: finding and starting the program, waiting for a
// condition, finding its windows and reading what is on the screen.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32_handles.h"

namespace zindle::test {

// Polls `condition` until it holds or `seconds` pass (machines are shared and
// slow: deadlines are generous, never a fixed sleep).
template <typename F>
bool WaitFor(F condition, double seconds = 30.0) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() > end) return false;
        Sleep(15);
    }
}

// A program of the build tree: <tree>\bin\<name>, beside the tests' <tree>\tests-bin.
std::wstring ProgramBesideTests(const std::wstring& name);

// A started program; nothing is held when the start failed.
struct StartedProcess {
    platform::UniqueKernelHandle process;
    DWORD id = 0;
};
StartedProcess StartProgram(const std::wstring& path);

enum class Shown { VisibleOnly, Any };
// A top-level window of the process with this caption and class, each when
// given (nullptr matches any).
HWND FindProcessWindow(DWORD pid, const wchar_t* caption, const wchar_t* windowClass = nullptr,
                       Shown shown = Shown::VisibleOnly);

// A window's text, also of another process's edit box (WM_GETTEXT), and class name.
std::wstring WindowTextOf(HWND w);
std::wstring ClassOf(HWND w);

// Pixels that `paint(memoryDc, screenDc, bits)` draws into a w x h bitmap:
// 0x00RRGGBB each, top row first; empty when the bitmap cannot be made.
template <class Paint>
std::vector<DWORD> PaintedPixels(int w, int h, Paint paint) {
    auto screen = platform::WindowDcOf(nullptr);
    platform::UniqueMemoryDc mem(CreateCompatibleDC(screen.get()));
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    platform::UniqueBitmap bmp(CreateDIBSection(mem.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bmp || !bits) return {};
    auto selected = platform::SelectInto(mem.get(), bmp.get());
    if (!paint(mem.get(), screen.get(), static_cast<DWORD*>(bits))) return {};
    GdiFlush();
    const DWORD* first = static_cast<const DWORD*>(bits);
    return std::vector<DWORD>(first, first + static_cast<size_t>(w) * h);
}

// Pixels of a screen rectangle; empty when the screen cannot be read.
std::vector<DWORD> CaptureScreen(const RECT& r);

}  // namespace zindle::test
