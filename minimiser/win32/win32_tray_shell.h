/*
 * Implements TrayShell over Shell_NotifyIconA: Add, Modify and Delete pass the record as NIM_ADD,
 * NIM_MODIFY and NIM_DELETE.
 */
#pragma once
// TrayShell through Shell_NotifyIconA.
#include "minimiser/tray_icon.h"

namespace minimiser {

class Win32TrayShell : public TrayShell {
public:
    bool Add(const TrayIconRecord& record) override;
    bool Modify(const TrayIconRecord& record) override;
    bool Delete(const TrayIconRecord& record) override;
};

}  // namespace minimiser
