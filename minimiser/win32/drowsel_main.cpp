// drowsel: a tray icon, a menu with Quit, and Ctrl+M minimising the game.
// Everything lives until the process ends; only the hot key and the tray icon
// are given back, when the main window is destroyed.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>

#include "minimiser/minimise_game_windows.h"
#include "minimiser/tray_icon_record.h"
#include "minimiser/tray_menu.h"
#include "minimiser/tray_messages.h"
#include "minimiser/tray_texts.h"
#include "minimiser/win32/win32_window_system.h"

namespace minimiser {

// The record handed to the shell must match the SDK's first layout exactly.
static_assert(sizeof(TrayIconRecord) == NOTIFYICONDATAA_V1_SIZE, "first layout size");
static_assert(offsetof(TrayIconRecord, hWnd) == offsetof(NOTIFYICONDATAA, hWnd), "hWnd");
static_assert(offsetof(TrayIconRecord, uID) == offsetof(NOTIFYICONDATAA, uID), "uID");
static_assert(offsetof(TrayIconRecord, uFlags) == offsetof(NOTIFYICONDATAA, uFlags), "uFlags");
static_assert(offsetof(TrayIconRecord, uCallbackMessage) == offsetof(NOTIFYICONDATAA, uCallbackMessage), "callback");
static_assert(offsetof(TrayIconRecord, hIcon) == offsetof(NOTIFYICONDATAA, hIcon), "hIcon");
static_assert(offsetof(TrayIconRecord, szTip) == offsetof(NOTIFYICONDATAA, szTip), "szTip");
static_assert(TrayIconFlags == (NIF_MESSAGE | NIF_ICON | NIF_TIP), "flags");
static_assert(TrayCallbackMessage == WM_USER + 1, "callback message");
static_assert(COLOR_WINDOWFRAME + 1 == 7 && (CS_CLASSDC | CS_PARENTDC) == 192, "class record values");
// The window-free decisions name the system's numbers themselves.
static_assert(MessageDestroy == WM_DESTROY && MessageCommand == WM_COMMAND && MessageHotKey == WM_HOTKEY &&
                  MouseRightButtonDown == WM_RBUTTONDOWN,
              "message numbers");
static_assert(MenuGreyedDisabled == (MF_GRAYED | MF_DISABLED) && MenuSeparator == MF_SEPARATOR &&
                  MenuString == MF_STRING,
              "menu flags");
static_assert(HotKeyModifiers == MOD_CONTROL && HotKeyVirtualKey == 'M', "Ctrl+M");

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM first, LPARAM second);

namespace {

WNDCLASSA WindowClass;
HWND MainWindow;
MSG Message;
TrayIconRecord TrayIcon;
HMENU PopupMenu;
UINT TaskbarCreatedMessage;
Win32WindowSystem Platform;

WindowHandle MainWindowHandle() { return reinterpret_cast<WindowHandle>(MainWindow); }

void NotifyTray(DWORD what) { Shell_NotifyIconA(what, reinterpret_cast<NOTIFYICONDATAA*>(&TrayIcon)); }

[[noreturn]] void EndProgram() {
  UnregisterMinimiseHotKey(Platform, MainWindowHandle());
  NotifyTray(NIM_DELETE);
  ExitProcess(0);
}

void ShowTrayMenu() {
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(MainWindow);
  TrackPopupMenuEx(PopupMenu, TPM_VERTICAL, at.x, at.y, MainWindow, nullptr);
  // A tray menu only closes on a click elsewhere when the owner gets a
  // message after it returns.
  PostMessageA(MainWindow, WM_NULL, 0, 0);
}

void RegisterMainWindowClass(HINSTANCE instance) {
  WindowClass.style = CS_CLASSDC | CS_PARENTDC;
  WindowClass.lpfnWndProc = MainWindowProc;
  WindowClass.cbClsExtra = 0;
  WindowClass.cbWndExtra = 0;
  WindowClass.hInstance = instance;
  WindowClass.hIcon = nullptr;
  WindowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  WindowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOWFRAME + 1);
  WindowClass.lpszMenuName = nullptr;
  WindowClass.lpszClassName = MainWindowClassName;
  RegisterClassA(&WindowClass);
}

void BuildPopupMenu() {
  PopupMenu = CreatePopupMenu();
  for (const TrayMenuItem& item : TrayMenuItems())
    AppendMenuA(PopupMenu, item.flags, item.commandId, item.text);
}

[[noreturn]] void RunMessageLoop() {
  for (;;) {
    if (!MessageLoopGoesOn(GetMessageA(&Message, MainWindow, 0, 0))) ExitProcess(0);
    TranslateMessage(&Message);
    DispatchMessageA(&Message);
  }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM first, LPARAM second) {
  const LRESULT result = DefWindowProcA(window, message, first, second);
  switch (TrayActionFor(message, first, second, TaskbarCreatedMessage)) {
    case TrayAction::EndProgram:
      EndProgram();
    case TrayAction::PostDestroy:
      PostMessageA(MainWindow, WM_DESTROY, 0, 0);
      break;
    case TrayAction::RunHotKey:
      OnHotKey(Platform, first);
      break;
    case TrayAction::ShowMenu:
      ShowTrayMenu();
      break;
    case TrayAction::AddIconAgain:
      NotifyTray(NIM_ADD);
      break;
    case TrayAction::None:
      break;
  }
  return MainWindowResult(message, result);
}

}  // namespace minimiser

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace minimiser;
  // Sent to top-level windows when the shell's task bar comes back after a restart.
  TaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
  RegisterMainWindowClass(instance);
  MainWindow = CreateWindowExA(WS_EX_TOOLWINDOW, MainWindowClassName, MainWindowTitle, WS_SYSMENU, 10, 10, 210, 200,
                               nullptr, nullptr, instance, nullptr);
  SendMessageA(MainWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(instance, "AMAINICON")));
  const HICON trayIcon = LoadIconA(instance, "BMAINICON");
  RegisterMinimiseHotKey(Platform, MainWindowHandle());
  TrayIcon = MakeTrayIconRecord(MainWindowHandle(), reinterpret_cast<std::uintptr_t>(trayIcon));
  NotifyTray(NIM_ADD);
  BuildPopupMenu();
  RunMessageLoop();
}
