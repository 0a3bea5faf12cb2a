/*
 * Keeps the icon's shown flag in step with the shell: set by the add at construction, renewed on
 * each task bar announcement, and checked so that only a shown icon is deleted.
 */
#include "minimiser/tray_icon.h"

namespace minimiser {

TrayIcon::TrayIcon(TrayShell& shell, const TrayIconRecord& record)
    : shell_(shell), record_(record), shown_(shell.Add(record)) {}

TrayIcon::~TrayIcon() {
    if (shown_) shell_.Delete(record_);
}

void TrayIcon::OnTaskbarCreated() { shown_ = shell_.Add(record_) || shell_.Modify(record_); }

}  // namespace minimiser
