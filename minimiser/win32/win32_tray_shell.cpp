#include "minimiser/win32/win32_tray_shell.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>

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

namespace {

bool Notify(DWORD what, const TrayIconRecord& record) {
    // The shell only reads the record; the cast drops a const it does not declare.
    auto* data = reinterpret_cast<NOTIFYICONDATAA*>(const_cast<TrayIconRecord*>(&record));
    return Shell_NotifyIconA(what, data) != FALSE;
}

}  // namespace

bool Win32TrayShell::Add(const TrayIconRecord& record) { return Notify(NIM_ADD, record); }
bool Win32TrayShell::Modify(const TrayIconRecord& record) { return Notify(NIM_MODIFY, record); }
bool Win32TrayShell::Delete(const TrayIconRecord& record) { return Notify(NIM_DELETE, record); }

}  // namespace minimiser
