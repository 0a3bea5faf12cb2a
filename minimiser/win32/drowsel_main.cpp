// drowsel: a tray icon, a menu with Quit, and Ctrl+M minimising the game.
// One copy a session: a second start points to the first and ends.
#include <windows.h>

#include "minimiser/tray_texts.h"
#include "minimiser/win32/tray_program.h"
#include "platform/win32_handles.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace minimiser;
    // Held until the process ends; the session's namespace keeps other users'
    // copies apart.
    const zindle::platform::UniqueKernelHandle oneCopy(CreateMutexA(nullptr, FALSE, OneCopyMutexName));
    if (oneCopy && GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowNotice(AlreadyRunningNotice, MB_ICONINFORMATION);
        return 0;
    }
    TrayProgram program(instance);
    if (!program.Start()) return 1;
    return program.Run();
}
