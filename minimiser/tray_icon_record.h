#pragma once
// The tray icon record in the shell's first NOTIFYICONDATAA layout: 88 bytes
// in a 32-bit program, 104 in a 64-bit one (handles widen and are aligned).
// The size goes into cbSize, so the shell reads exactly these fields.
#include <cstddef>
#include <cstdint>

namespace minimiser {

constexpr std::uint32_t TrayCallbackMessage = 1025;  // WM_USER + 1
constexpr std::uint32_t TrayIconFlags = 7;           // NIF_MESSAGE | NIF_ICON | NIF_TIP
constexpr std::size_t TrayTipSize = 64;

struct TrayIconRecord {
    std::uint32_t cbSize;
    std::uintptr_t hWnd;
    std::uint32_t uID;
    std::uint32_t uFlags;
    std::uint32_t uCallbackMessage;
    std::uintptr_t hIcon;
    char szTip[TrayTipSize];
};

constexpr std::size_t TrayIconRecordSize = sizeof(void*) == 4 ? 88 : 104;
static_assert(sizeof(TrayIconRecord) == TrayIconRecordSize, "first layout size");
static_assert(offsetof(TrayIconRecord, szTip) == TrayIconRecordSize - TrayTipSize, "tip ends the record");

// Cleared, then filled: size, window, flags 7, callback 1025, icon, and the tip
// "Drowsel" CR credit CR "CTRL-M to min ET" with zero bytes to the end.
TrayIconRecord MakeTrayIconRecord(std::uintptr_t mainWindow, std::uintptr_t trayIcon);

}  // namespace minimiser
