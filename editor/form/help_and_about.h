#pragma once
// The user guide beside the program (F1) and the system menu's
// "About zindle…" box.
#include <windows.h>

#include <string>

namespace zindle {

// The system-menu command of "About zindle…" (below the system's own, which
// start at 0xF000; the low four bits are the system's).
inline constexpr UINT kAboutCommand = 0x0110;

// USER-GUIDE.txt in the program's folder.
std::wstring UserGuidePath();
// Adds "About zindle…" to the window's system menu.
void AddAboutToSystemMenu(HWND window);
// The box with the version and where the guide is.
void ShowAbout(HWND owner);
// Opens the guide with the system's viewer for .txt; a box says why not
// when it is missing or cannot be opened.
void OpenUserGuide(HWND owner);
// The text of the About box.
std::wstring AboutText(const std::wstring& version, const std::wstring& guidePath);

}  // namespace zindle
