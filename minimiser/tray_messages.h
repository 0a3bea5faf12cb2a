#pragma once
// What the main window does with a message, decided away from the window code.
#include <cstdint>

namespace minimiser {

enum class TrayAction {
    None,
    EndProgram,    // WM_DESTROY: delete the icon, release the hot key, end the loop (exit 0)
    PostDestroy,   // the Quit command
    RunHotKey,     // WM_HOTKEY: OnHotKey with the first parameter
    ShowMenu,      // right button pressed over the tray icon
    AddIconAgain,  // the shell's task bar was re-created
};

constexpr std::uint32_t MessageDestroy = 2;
constexpr std::uint32_t MessageCommand = 273;
constexpr std::uint32_t MessageHotKey = 786;
constexpr std::intptr_t MouseRightButtonDown = 516;

// taskbarCreatedMessage is the registered "TaskbarCreated" message (0 if none).
TrayAction TrayActionFor(std::uint32_t message, std::uintptr_t firstParameter, std::intptr_t secondParameter,
                         std::uint32_t taskbarCreatedMessage);

// The window procedure returns the default processing's result, except 0 for
// every command message.
std::intptr_t MainWindowResult(std::uint32_t message, std::intptr_t defaultResult);

// GetMessageA gives 0 on a quit message and -1 when retrieval fails; both end
// the loop (a failed retrieval would fail again at once, for ever).
bool MessageLoopGoesOn(int retrievalResult);

}  // namespace minimiser
