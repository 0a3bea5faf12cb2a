#include "editor/win32/system_error.h"

namespace zindle::win32 {

std::wstring SystemMessage(DWORD error) {
    wchar_t* buf = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
    std::wstring text = n && buf ? std::wstring(buf, n) : L"System error " + std::to_wstring(error) + L".";
    if (buf) LocalFree(buf);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text;
}

void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT iconFlag) {
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | iconFlag);
}

}  // namespace zindle::win32
