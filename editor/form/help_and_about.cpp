/*
 * Finds the user guide beside the running program and offers it in two ways. ShowAbout names its
 * path in a box. OpenUserGuide checks that the file exists, then asks the shell to open it.
 * AddAboutToSystemMenu adds the item that carries kAboutCommand.
 */
#include "editor/form/help_and_about.h"

#include <shellapi.h>

#include "editor/form/rotation_ids.h"
#include "editor/win32/system_error.h"
#include "editor/win32/text.h"
#include "program_version.h"

namespace zindle {

std::wstring UserGuidePath() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the full buffer size when the path is cut, so the buffer doubles
    // (260, 520, and so on) until the length comes back smaller.
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    // Keeps the folder with its trailing separator. With no separator, the guide's name stands
    // alone as a relative path.
    path.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return path + L"USER-GUIDE.txt";
}

void AddAboutToSystemMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kAboutCommand, L"About zindle\x2026");
}

std::wstring AboutText(const std::wstring& version, const std::wstring& guidePath) {
    return std::wstring(kRotationCaption) + L" (zindle) version " + version +
           L"\r\n\r\nWrites server rotation scripts and campaign packages for Enemy Territory.\r\n\r\n"
           L"The user guide (F1):\r\n" +
           guidePath;
}

void ShowAbout(HWND owner) {
    std::wstring text = AboutText(win32::Widen(PROGRAM_VERSION_TEXT), UserGuidePath());
    MessageBoxW(owner, text.c_str(), L"About zindle", MB_OK | MB_ICONINFORMATION);
}

void OpenUserGuide(HWND owner) {
    std::wstring path = UserGuidePath();
    // Checking first gives a missing guide its own message instead of the shell's failure.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        win32::ShowMessage(owner, L"The user guide was not found beside the program:\r\n" + path, kNoticeCaption,
                           MB_ICONSTOP);
        return;
    }
    // ShellExecuteW reports a failure as a value of 32 or less.
    auto done = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (done <= 32)
        win32::ShowMessage(owner,
                           L"The user guide could not be opened:\r\n" + path + L"\r\n" +
                               win32::Widen(win32::SystemReason(GetLastError())),
                           kNoticeCaption, MB_ICONSTOP);
}

}  // namespace zindle
