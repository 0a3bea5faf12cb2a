#pragma once
// The icon in the notification area, owned: added on construction, added
// again whenever the task bar announces itself, deleted on destruction. An
// icon the shell refuses at start-up (no task bar yet) is added when the task
// bar comes.
#include "minimiser/tray_icon_record.h"

namespace minimiser {

// Shell_NotifyIconA with NIM_ADD, NIM_MODIFY and NIM_DELETE; each gives
// false when the shell refused.
class TrayShell {
public:
    virtual ~TrayShell() = default;
    virtual bool Add(const TrayIconRecord& record) = 0;
    virtual bool Modify(const TrayIconRecord& record) = 0;
    virtual bool Delete(const TrayIconRecord& record) = 0;
};

class TrayIcon {
public:
    TrayIcon(TrayShell& shell, const TrayIconRecord& record);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The task bar was (re-)created: a new task bar knows no icons, so add it;
    // the announcement also comes while the icon is still there, which the
    // shell then confirms by accepting a change that changes nothing.
    void OnTaskbarCreated();
    bool Shown() const { return shown_; }

private:
    TrayShell& shell_;
    TrayIconRecord record_;
    bool shown_;
};

}  // namespace minimiser
