#pragma once
// The running drowsel: its hidden main window, Ctrl+M, the tray icon and its
// menu, and the message loop. Everything it holds is given back when it is
// destroyed, in the reverse order of the start.
#include <windows.h>

#include <optional>
#include <string>

#include "minimiser/minimise_game_windows.h"
#include "minimiser/tray_icon.h"
#include "minimiser/win32/win32_tray_shell.h"
#include "minimiser/win32/win32_window_system.h"
#include "platform/win32_handles.h"
#include "platform/window_base.h"

namespace minimiser {

class TrayProgram : public zindle::platform::WindowBase<TrayProgram> {
public:
    explicit TrayProgram(HINSTANCE instance);
    ~TrayProgram();
    TrayProgram(const TrayProgram&) = delete;
    TrayProgram& operator=(const TrayProgram&) = delete;

    // Makes the window, takes Ctrl+M, adds the icon and builds the menu. When
    // drowsel cannot work, a box has said why (nothing is left in the tray) and
    // the result is false.
    bool Start();
    // The message loop; the exit code.
    int Run();

private:
    friend class zindle::platform::WindowBase<TrayProgram>;
    LRESULT OnMessage(UINT message, WPARAM first, LPARAM second);
    void End();
    void ShowMenu();

    HINSTANCE instance_;
    UINT taskbarCreatedMessage_ = 0;
    Win32WindowSystem platform_;
    Win32TrayShell shell_;
    zindle::platform::RegisteredClassA class_;
    zindle::platform::UniqueIcon windowIcon_;
    zindle::platform::UniqueIcon trayIcon_;
    std::optional<MinimiseHotKey> hotKey_;
    std::optional<TrayIcon> icon_;
    zindle::platform::UniqueMenu menu_;
};

// A box with the caption "drowsel" and no owner.
void ShowNotice(const std::string& text, UINT icon);

}  // namespace minimiser
