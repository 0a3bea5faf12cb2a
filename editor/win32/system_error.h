#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

namespace zindle::win32 {

// The system's text for an error code, without the trailing line break.
std::wstring SystemMessage(DWORD error);

// A window or window class that could not be made. Text() names it and gives
// the system's reason, ready for a stop-sign box.
class CreationFailure : public std::runtime_error {
public:
    // `what` names the thing ("the control Combo1"); `error` is GetLastError().
    CreationFailure(const std::wstring& what, DWORD error);
    const std::wstring& Text() const { return text_; }

private:
    explicit CreationFailure(std::wstring text);
    std::wstring text_;
};

// A modal message box captioned `caption` with one OK button and the icon given
// by `iconFlag` (MB_ICONSTOP, MB_ICONEXCLAMATION).
void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT iconFlag);

}  // namespace zindle::win32
