#pragma once
// UTF-8 inside the program, UTF-16 at the W entry points.
#include <windows.h>

#include <string>

#include "rotation/win_text.h"

namespace zindle::win32 {

// The writer's conversions, shared so that both halves agree on bad input.
using zindle::Narrow;
using zindle::Widen;

// A window's text (caption, edit content) and its setter.
std::wstring WindowTextW(HWND w);
std::string WindowText(HWND w);
void SetWindowTextUtf8(HWND w, const std::string& text);

}  // namespace zindle::win32
