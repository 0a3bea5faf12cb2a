// zindle.exe: shows the main window and runs the message loop until it closes.
#include <windows.h>

#include "editor/form/rotation_form.h"
#include "editor/settings/registry_settings_store.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    zindle::RegistrySettingsStore settings;
    HWND main = zindle::ShowRotationForm(instance, settings);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab, Shift+Tab and the arrow keys move between the main window's controls.
        if (main && IsWindow(main) && IsDialogMessageW(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
