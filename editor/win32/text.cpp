#include "editor/win32/text.h"

namespace zindle::win32 {

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring WindowTextW(HWND w) {
    int n = GetWindowTextLengthW(w);
    std::wstring out(static_cast<size_t>(n) + 1, L'\0');
    int got = GetWindowTextW(w, out.data(), n + 1);
    out.resize(static_cast<size_t>(got < 0 ? 0 : got));
    return out;
}

std::string WindowText(HWND w) { return Narrow(WindowTextW(w)); }

void SetWindowTextUtf8(HWND w, const std::string& text) { SetWindowTextW(w, Widen(text).c_str()); }

}  // namespace zindle::win32
