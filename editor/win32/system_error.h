#pragma once
#include <windows.h>

#include <string>

namespace zindle::win32 {

// The system's text for an error code, without the trailing line break.
std::wstring SystemMessage(DWORD error);

// A modal message box captioned `caption` with one OK button and the icon given
// by `iconFlag` (MB_ICONSTOP, MB_ICONEXCLAMATION).
void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT iconFlag);

}  // namespace zindle::win32
