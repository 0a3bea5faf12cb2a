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

namespace {

// List boxes and combo boxes answer the same two questions under their own
// message numbers; both answer a bad index with -1 (LB_ERR, CB_ERR).
std::wstring ItemText(HWND w, int i, UINT lengthMsg, UINT textMsg) {
    LRESULT len = SendMessageW(w, lengthMsg, static_cast<WPARAM>(i), 0);
    if (len < 0) return {};
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    LRESULT got = SendMessageW(w, textMsg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return text;
}

}  // namespace

std::wstring ListItemText(HWND list, int i) { return ItemText(list, i, LB_GETTEXTLEN, LB_GETTEXT); }

std::wstring ComboItemText(HWND combo, int i) { return ItemText(combo, i, CB_GETLBTEXTLEN, CB_GETLBTEXT); }

}  // namespace zindle::win32
