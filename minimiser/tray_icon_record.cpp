#include "minimiser/tray_icon_record.h"

#include <cstring>
#include <string>

#include "minimiser/tray_texts.h"

namespace minimiser {

TrayIconRecord MakeTrayIconRecord(std::uintptr_t mainWindow, std::uintptr_t trayIcon) {
    TrayIconRecord record;
    std::memset(&record, 0, sizeof record);  // padding bytes too
    record.cbSize = sizeof record;
    record.hWnd = mainWindow;
    record.uFlags = TrayIconFlags;
    record.uCallbackMessage = TrayCallbackMessage;
    record.hIcon = trayIcon;
    // Lines joined by a carriage return alone.
    const std::string tip = std::string(ProgramName) + '\r' + AuthorCredit + '\r' + HotKeyHint;
    // The three texts' zero bytes stand for the two line ends and the tip's own.
    static_assert(sizeof(ProgramName) + sizeof(AuthorCredit) + sizeof(HotKeyHint) <= TrayTipSize,
                  "tip and its zero byte fit the field");
    std::memcpy(record.szTip, tip.data(), tip.size());
    return record;
}

}  // namespace minimiser
