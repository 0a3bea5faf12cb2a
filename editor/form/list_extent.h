#pragma once
// A list box's horizontal scroll extent, fitted to its widest entry so that
// long names can be scrolled into view. The list box shows its horizontal
// scroll bar only while the extent is wider than the list.
#include <windows.h>

#include <string>
#include <vector>

namespace zindle {

// Sets the extent to the widest of names (the list's whole content).
void SetExtentForNames(HWND list, const std::vector<std::wstring>& names);
// Widens the extent, when needed, for names just added.
void WidenExtentFor(HWND list, const std::vector<std::wstring>& names);
// Sets the extent to the widest entry the list holds now.
void FitExtentToItems(HWND list);

}  // namespace zindle
