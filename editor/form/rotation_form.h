#pragma once
#include <windows.h>

#include <memory>

namespace zindle {
class RotationWindow;
class SettingsStore;
// Loads the main window Rotation (Load: browser at c:\, settings read), then shows it centred;
// nullptr when it could not be made (a box has said why). The window lives until its Unload
// (Exit button, close box) saves the settings once, destroys it and posts WM_QUIT, or until
// the object goes.
std::unique_ptr<RotationWindow> ShowRotationForm(HINSTANCE instance, SettingsStore& settings);
}  // namespace zindle
