/*
 * Starts drowsel.exe from beside the tests and finds its windows through the shared test support.
 * By default the constructor waits for the SMALLWIN window and then for the message loop to go
 * idle; the destructor terminates a process that is still running, with exit code 99. Window
 * lookups and the notice wait both go through FindProcessWindow.
 */
#include "drowsel_process.h"

namespace drowsel_test {

HWND FindWindowOfProcess(const wchar_t* className, DWORD id) {
    return zindle::test::FindProcessWindow(id, nullptr, className, zindle::test::Shown::Any);
}

// Polls for a dialog-class window captioned "drowsel" owned by the process. If WaitFor gives up,
// the last poll has left box null.
HWND WaitForNotice(const DrowselProcess& drowsel) {
    HWND box = nullptr;
    WaitFor([&] {
        box = zindle::test::FindProcessWindow(drowsel.Id(), L"drowsel", L"#32770");
        return box != nullptr;
    });
    return box;
}

std::wstring NoticeText(HWND box) {
    constexpr int MessageTextId = 0xFFFF;  // the static that holds a message box's text
    return zindle::test::WindowTextOf(GetDlgItem(box, MessageTextId));
}

bool TrayIconPresent(HWND owner) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = owner;
    data.uID = 0;
    data.uFlags = 0;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

OtherTrayIcon::OtherTrayIcon(HWND owner) {
    data_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data_.hWnd = owner;
    data_.uID = 0x7E57;
    // A nonzero id keeps this icon apart from the id 0 that TrayIconPresent probes.
    data_.uFlags = NIF_ICON;
    data_.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    added_ = Shell_NotifyIconA(NIM_ADD, &data_) != FALSE;
}

OtherTrayIcon::~OtherTrayIcon() {
    if (added_) Shell_NotifyIconA(NIM_DELETE, &data_);
}

DrowselProcess::DrowselProcess(Until until)
    : started_(zindle::test::StartProgram(zindle::test::ProgramBesideTests(L"drowsel.exe"))) {
    waitedOnlyForStart_ = until == Until::Started;
    // Without a process, or when only the start was wanted, window_ stays null and Started()
    // relies on the process handle and waitedOnlyForStart_.
    if (!started_.process || waitedOnlyForStart_) return;
    WaitFor([this] {
        window_ = FindWindowOfProcess(L"SMALLWIN", Id());
        // Polling also stops once the process has ended, so a program that exits early does not
        // hold the constructor for the whole deadline.
        return window_ != nullptr || !Running();
    });
    // The window exists from the second start-up step; wait for the loop too.
    WaitForInputIdle(started_.process.get(), 20000);
}

DrowselProcess::~DrowselProcess() {
    // Only a live process is terminated, and the wait of up to 20 seconds lets it finish ending
    // before the destructor returns.
    if (started_.process && Running()) {
        TerminateProcess(started_.process.get(), 99);
        WaitForSingleObject(started_.process.get(), 20000);
    }
}

bool DrowselProcess::Running() const { return WaitForSingleObject(started_.process.get(), 0) == WAIT_TIMEOUT; }

bool DrowselProcess::WaitForExit(DWORD* exitCode, double seconds) {
    // Seconds become milliseconds, so the default 20 gives 20000. A timeout or a failed wait
    // returns false and leaves exitCode untouched.
    if (WaitForSingleObject(started_.process.get(), static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(started_.process.get(), exitCode);
    return true;
}

void DrowselProcess::Post(UINT message, WPARAM first, LPARAM second) const {
    PostMessageA(window_, message, first, second);
}

}  // namespace drowsel_test
