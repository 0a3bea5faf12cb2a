#include "editor/win32/text.h"

namespace zindle::win32 {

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
