#pragma once
// UTF-8 inside the program, UTF-16 at the W entry points.
#include <windows.h>

#include <string>

#include "platform/text.h"

namespace zindle::win32 {

// The conversions the writer uses too, so that both halves agree on bad input.
using platform::Narrow;
using platform::SystemReason;
using platform::Widen;

// A window's text (caption, edit content) and its setter.
std::wstring WindowTextW(HWND w);
std::string WindowText(HWND w);
void SetWindowTextUtf8(HWND w, const std::string& text);

// The text of item `i` of a list box or of a combo box's list; "" when there
// is no such item.
std::wstring ListItemText(HWND list, int i);
std::wstring ComboItemText(HWND combo, int i);

}  // namespace zindle::win32
