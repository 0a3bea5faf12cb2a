#pragma once
#include <windows.h>

namespace zindle {
class SettingsStore;
// Loads the main window Rotation (Load: browser at c:\, settings read), then shows it centred.
// Its Unload (Exit button, close box) saves the settings once, destroys the window and posts WM_QUIT.
HWND ShowRotationForm(HINSTANCE instance, SettingsStore& settings);
}  // namespace zindle
