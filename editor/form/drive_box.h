#pragma once
// Drive1: a drop-down list of the machine's drives, each shown as "c: [label]".
#include <windows.h>

#include <string>

namespace zindle {

// Fills the box with the drives present now.
void FillDriveBox(HWND box);
// Shows the drive of `letter` ('c'); false when the box has no such drive.
bool SelectDrive(HWND box, wchar_t letter);
// The drive letter shown, lower case, or 0.
wchar_t SelectedDrive(HWND box);
// Whether the drive can be read now; otherwise the reason as text.
bool DriveReady(wchar_t letter, std::wstring& failure);

}  // namespace zindle
