/*
 * Win32 helpers for driving a built program from a test. They locate the program in the bin folder
 * beside the tests and start it, keeping only its process handle. They also find its top-level
 * windows by process, visibility, class and caption, read a window's text and class, and capture
 * screen pixels through `PaintedPixels`.
 */
#include "tests/support/program_under_test.h"

namespace zindle::test {

std::wstring ProgramBesideTests(const std::wstring& name) {
    std::vector<wchar_t> self(MAX_PATH);
    // A return value equal to the buffer size means the path was truncated, so the buffer doubles
    // until the whole path fits.
    while (GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())) >= self.size())
        self.resize(self.size() * 2);
    std::wstring folder(self.data());
    // Erasing from the last separator drops the executable's file name.
    folder.erase(folder.find_last_of(L"\\/"));  // the tests' own folder
    return folder + L"\\..\\bin\\" + name;
}

StartedProcess StartProgram(const std::wstring& path) {
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    StartedProcess started;
    // On failure, `started` is returned empty, with no handle and id 0.
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return started;
    // Only the process handle is kept, owned by `started`. The thread handle is closed at once.
    CloseHandle(info.hThread);
    started.process.reset(info.hProcess);
    started.id = info.dwProcessId;
    return started;
}

std::wstring WindowTextOf(HWND w) {
    wchar_t buffer[4096] = L"";
    // `WM_GETTEXT` copies at most 4095 characters plus the terminator and returns the count
    // copied.
    LRESULT n = SendMessageW(w, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, static_cast<size_t>(n));
}

std::wstring ClassOf(HWND w) {
    wchar_t buffer[256] = L"";
    int n = GetClassNameW(w, buffer, 256);
    return std::wstring(buffer, static_cast<size_t>(n));
}

HWND FindProcessWindow(DWORD pid, const wchar_t* caption, const wchar_t* windowClass, Shown shown) {
    struct Search {
        DWORD pid;
        const wchar_t* caption;
        const wchar_t* windowClass;
        Shown shown;
        HWND found;
    } search{pid, caption, windowClass, shown, nullptr};
    // The callback returns FALSE at the first match to stop the enumeration. If nothing matches,
    // `found` stays nullptr.
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner != s->pid) return TRUE;
            if (s->shown == Shown::VisibleOnly && !IsWindowVisible(w)) return TRUE;
            if (s->windowClass && ClassOf(w) != s->windowClass) return TRUE;
            if (s->caption && WindowTextOf(w) != s->caption) return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<DWORD> CaptureScreen(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // An empty or inverted rectangle gives no pixels.
    if (w <= 0 || h <= 0) return {};
    return PaintedPixels(w, h, [&](HDC mem, HDC screen, DWORD*) {
        // Copies from the screen at the rectangle's corner to the bitmap's origin.
        return BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != FALSE;
    });
}

}  // namespace zindle::test
