/*
 * Maps each message the main window receives to one TrayAction, and picks the window procedure's
 * result and whether the message loop continues. Only plain numbers are used, so these decisions
 * need no window.
 */
#include "minimiser/tray_messages.h"

#include "minimiser/tray_icon_record.h"
#include "minimiser/tray_menu.h"

namespace minimiser {

TrayAction TrayActionFor(std::uint32_t message, std::uintptr_t firstParameter, std::intptr_t secondParameter,
                         std::uint32_t taskbarCreatedMessage) {
    switch (message) {
    case MessageDestroy:
        return TrayAction::EndProgram;
    case MessageCommand:
        // The whole parameter, not just its low word: 0x10516 is not Quit.
        return firstParameter == QuitCommandId ? TrayAction::PostDestroy : TrayAction::None;
    case MessageHotKey:
        return TrayAction::RunHotKey;
    case TrayCallbackMessage:
        // For the tray callback the second parameter carries the mouse message over the icon; only
        // a right-button press opens the menu.
        return secondParameter == MouseRightButtonDown ? TrayAction::ShowMenu : TrayAction::None;
    }
    // A registered message lies outside the fixed numbers above; the zero check stops message 0
    // (WM_NULL) from counting as a re-created task bar when registration failed.
    if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage) return TrayAction::AddIconAgain;
    return TrayAction::None;
}

std::intptr_t MainWindowResult(std::uint32_t message, std::intptr_t defaultResult) {
    return message == MessageCommand ? 0 : defaultResult;
}

bool MessageLoopGoesOn(int retrievalResult) { return retrievalResult != 0 && retrievalResult != -1; }

}  // namespace minimiser
