// zindle.exe: shows the splash window; at its tick the main window takes over;
// the message loop runs until the last of them closes.
#include <windows.h>

#include "editor/form/rotation_form.h"
#include "editor/form/rotation_window.h"
#include "editor/settings/registry_settings_store.h"
#include "editor/splash/qev.h"
#include "editor/win32/system_error.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Touches the registry only when the main window reads or saves, so a
    // splash closed early leaves the settings alone.
    zindle::RegistrySettingsStore settings;
    std::unique_ptr<zindle::RotationWindow> rotation;
    HWND main = nullptr;
    std::unique_ptr<zindle::Qev> splash;
    try {
        splash = zindle::ShowSplash(instance,
                                    {/* onTick, the splash already gone; a failure has been shown: */ [&] {
                                         rotation = zindle::ShowRotationForm(instance, settings);
                                         if (rotation)
                                             main = rotation->Handle();
                                         else
                                             PostQuitMessage(1);
                                     },
                                     /* onClosed before the tick: no window remains */ [] { PostQuitMessage(0); }});
    } catch (const zindle::win32::CreationFailure& f) {
        zindle::CannotRunBox(f);
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // F1 and the file list's tooltip come first.
        if (main && IsWindow(main) && zindle::PreTranslateRotation(*rotation, msg)) continue;
        // Tab, Shift+Tab and the arrow keys move between the main window's controls.
        if (main && IsWindow(main) && IsDialogMessageW(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
