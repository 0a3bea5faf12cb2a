#include "minimiser/win32/tray_program.h"

#include <string>

#include "minimiser/tray_icon_record.h"
#include "minimiser/tray_menu.h"
#include "minimiser/tray_messages.h"
#include "minimiser/tray_texts.h"

namespace minimiser {

static_assert(COLOR_WINDOWFRAME + 1 == 7 && (CS_CLASSDC | CS_PARENTDC) == 192, "class record values");
// The window-free decisions name the system's numbers themselves.
static_assert(MessageDestroy == WM_DESTROY && MessageCommand == WM_COMMAND && MessageHotKey == WM_HOTKEY &&
                  MouseRightButtonDown == WM_RBUTTONDOWN,
              "message numbers");
static_assert(MenuGreyedDisabled == (MF_GRAYED | MF_DISABLED) && MenuSeparator == MF_SEPARATOR &&
                  MenuString == MF_STRING,
              "menu flags");
static_assert(HotKeyModifiers == MOD_CONTROL && HotKeyVirtualKey == 'M', "Ctrl+M");

namespace {

WindowHandle AsHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// IDC_ARROW, which this build spells for the W forms.
const LPCSTR SystemArrowCursor = MAKEINTRESOURCEA(32512);

// At the platform's standard icon size, owned (not shared) so it can be freed.
HICON LoadOwnIcon(HINSTANCE instance, const char* name) {
    return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

}  // namespace

void ShowNotice(const std::string& text, UINT icon) {
    MessageBoxA(nullptr, text.c_str(), NoticeCaption, MB_OK | MB_SETFOREGROUND | icon);
}

TrayProgram::TrayProgram(HINSTANCE instance) : instance_(instance) {}

TrayProgram::~TrayProgram() {
    // Menu, icon and hot key go while the window is still there; then the
    // window, unheard, before the icons and the class it uses.
    menu_.reset();
    icon_.reset();
    hotKey_.reset();
    DestroyUnheard();
}

bool TrayProgram::Start() {
    // Sent to top-level windows when the shell's task bar comes (back).
    taskbarCreatedMessage_ = RegisterWindowMessageA("TaskbarCreated");

    WNDCLASSA record{};
    record.style = CS_CLASSDC | CS_PARENTDC;
    record.hInstance = instance_;
    record.hCursor = LoadCursorA(nullptr, SystemArrowCursor);
    record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOWFRAME + 1);
    record.lpszClassName = MainWindowClassName;
    class_ = RegisterA(record);

    windowIcon_.reset(LoadOwnIcon(instance_, "AMAINICON"));
    trayIcon_.reset(LoadOwnIcon(instance_, "BMAINICON"));
    if (!windowIcon_ || !trayIcon_) {
        ShowNotice(NoIconNotice + std::to_string(GetLastError()) + ".", MB_ICONERROR);
        return false;
    }
    // The window learns its object from the creation data.
    if (!CreateA(WS_EX_TOOLWINDOW, MainWindowClassName, MainWindowTitle, WS_SYSMENU, 10, 10, 210, 200, instance_)) {
        ShowNotice(NoWindowNotice + std::to_string(GetLastError()) + ".", MB_ICONERROR);
        return false;
    }
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon_.get()));

    hotKey_.emplace(platform_, AsHandle(Handle()));
    if (!hotKey_->Registered()) {
        hotKey_.reset();
        ShowNotice(HotKeyTakenNotice, MB_ICONWARNING);
        return false;
    }
    // Refused now, the icon is added when the task bar announces itself.
    icon_.emplace(shell_, MakeTrayIconRecord(AsHandle(Handle()), reinterpret_cast<std::uintptr_t>(trayIcon_.get())));

    menu_.reset(CreatePopupMenu());
    bool menuMade = static_cast<bool>(menu_);
    for (const TrayMenuItem& item : TrayMenuItems())
        menuMade = menuMade && AppendMenuA(menu_.get(), item.flags, item.commandId, item.text);
    if (!menuMade) {
        const DWORD error = GetLastError();
        // Without the menu there would be no Quit: the icon goes before the box says why.
        icon_.reset();
        hotKey_.reset();
        ShowNotice(NoMenuNotice + std::to_string(error) + ".", MB_ICONERROR);
        return false;
    }
    return true;
}

int TrayProgram::Run() {
    MSG message;
    // Both a quit message and a failed retrieval (which would fail again at
    // once) end the loop.
    while (MessageLoopGoesOn(GetMessageA(&message, nullptr, 0, 0))) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

LRESULT TrayProgram::OnMessage(UINT message, WPARAM first, LPARAM second) {
    // Default processing first for every message, then drowsel's own part.
    const LRESULT result = DefWindowProcA(Handle(), message, first, second);
    switch (TrayActionFor(message, first, second, taskbarCreatedMessage_)) {
    case TrayAction::EndProgram:
        End();
        break;
    case TrayAction::PostDestroy:
        PostMessageA(Handle(), WM_DESTROY, 0, 0);
        break;
    case TrayAction::RunHotKey:
        OnHotKey(platform_, first);
        break;
    case TrayAction::ShowMenu:
        ShowMenu();
        break;
    case TrayAction::AddIconAgain:
        if (icon_) icon_->OnTaskbarCreated();
        break;
    case TrayAction::None:
        break;
    }
    return MainWindowResult(message, result);
}

void TrayProgram::End() {
    // Ctrl+M and the icon go at once, while the window still exists; the rest
    // when the loop has ended.
    icon_.reset();
    hotKey_.reset();
    PostQuitMessage(0);
}

void TrayProgram::ShowMenu() {
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(Handle());
    TrackPopupMenuEx(menu_.get(), TPM_VERTICAL, at.x, at.y, Handle(), nullptr);
    // A tray menu only closes on a click elsewhere when the owner gets a
    // message after it returns.
    PostMessageA(Handle(), WM_NULL, 0, 0);
}

}  // namespace minimiser
