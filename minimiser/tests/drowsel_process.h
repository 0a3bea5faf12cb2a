#pragma once
// Test helpers around a running drowsel.exe: starting it, finding its hidden
// window, waiting for it to end. The process is ended when the owner goes, so
// a failing test leaves nothing behind.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "tests/support/program_under_test.h"

namespace drowsel_test {

using zindle::test::WaitFor;

class DrowselProcess {
public:
    enum class Until { MainWindow, Started };
    // Starts it and by default waits for its "SMALLWIN" window and its loop.
    explicit DrowselProcess(Until until = Until::MainWindow);
    ~DrowselProcess();
    DrowselProcess(const DrowselProcess&) = delete;
    DrowselProcess& operator=(const DrowselProcess&) = delete;

    // The process runs and, unless only started, its window was found.
    bool Started() const { return started_.process && (window_ != nullptr || waitedOnlyForStart_); }
    HWND Window() const { return window_; }
    DWORD Id() const { return started_.id; }
    bool Running() const;
    // Waits for the process to end; false when it is still running at the deadline.
    bool WaitForExit(DWORD* exitCode, double seconds = 20);
    void Post(UINT message, WPARAM first, LPARAM second) const;

private:
    zindle::test::StartedProcess started_;
    HWND window_ = nullptr;
    bool waitedOnlyForStart_ = false;
};

// The top-level window of class `className` that belongs to process `id`,
// shown or not, or null.
HWND FindWindowOfProcess(const wchar_t* className, DWORD id);

// The message box drowsel shows (caption "drowsel"), once it is on the
// screen; null when none came within the deadline.
HWND WaitForNotice(const DrowselProcess& drowsel);
// The text of a message box of another process.
std::wstring NoticeText(HWND box);
// Whether the shell holds an icon for this window (the id drowsel uses, 0):
// the shell accepts a change that changes nothing only for an icon it has.
bool TrayIconPresent(HWND owner);

// An icon of the test's own in the tray for as long as the object lives, as a
// desktop in use has. Wine's shell hides its tray window once the last icon
// goes, and without a window manager that takes it two seconds, during which
// the program deleting the icon waits.
class OtherTrayIcon {
public:
    explicit OtherTrayIcon(HWND owner);
    ~OtherTrayIcon();
    OtherTrayIcon(const OtherTrayIcon&) = delete;
    OtherTrayIcon& operator=(const OtherTrayIcon&) = delete;
    bool Added() const { return added_; }

private:
    NOTIFYICONDATAA data_{};
    bool added_;
};

}  // namespace drowsel_test
