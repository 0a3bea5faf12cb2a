#pragma once
// UTF-8 inside the program, UTF-16 at the W entry points.
#include <windows.h>

#include <string>

namespace zindle::win32 {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// A window's text (caption, edit content) and its setter.
std::wstring WindowTextW(HWND w);
std::string WindowText(HWND w);
void SetWindowTextUtf8(HWND w, const std::string& text);

}  // namespace zindle::win32
