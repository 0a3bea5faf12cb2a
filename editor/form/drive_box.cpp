/*
 * Fills a combo box with the present drives, storing each drive's lower-case letter as item data.
 * SelectDrive and SelectedDrive match and read that letter, not the shown text. DriveReady probes
 * a drive's root.
 */
#include "editor/form/drive_box.h"

#include "editor/win32/system_error.h"

namespace zindle {

namespace {

std::wstring RootOf(wchar_t letter) { return std::wstring(1, letter) + L":\\"; }

}  // namespace

void FillDriveBox(HWND box) {
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    DWORD drives = GetLogicalDrives();
    // Bit i of the mask stands for the letter 'a' + i.
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        wchar_t letter = static_cast<wchar_t>(L'a' + i);
        std::wstring text = std::wstring(1, letter) + L":";
        // Only fixed drives are asked for their label: asking a removable or
        // network drive can stall while it spins up or times out.
        UINT type = GetDriveTypeW(RootOf(letter).c_str());
        wchar_t label[MAX_PATH + 1] = L"";
        if ((type == DRIVE_FIXED || type == DRIVE_RAMDISK) &&
            GetVolumeInformationW(RootOf(letter).c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) &&
            label[0])
            text += std::wstring(L" [") + label + L"]";
        LRESULT at = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // Matching by item data makes the "[label]" suffix irrelevant.
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(at), letter);
    }
}

bool SelectDrive(HWND box, wchar_t letter) {
    // Letters are stored in lower case, so the argument is lowered before comparing.
    letter = static_cast<wchar_t>(towlower(letter));
    int n = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        if (static_cast<wchar_t>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == letter) {
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return true;
        }
    }
    return false;
}

wchar_t SelectedDrive(HWND box) {
    LRESULT i = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // No selection gives 0.
    if (i == CB_ERR) return 0;
    return static_cast<wchar_t>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

bool DriveReady(wchar_t letter, std::wstring& failure) {
    // Without a critical-error box the system answers "not ready" at once.
    UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
    DWORD attrs = GetFileAttributesW(RootOf(letter).c_str());
    // The error is taken before SetErrorMode runs again, so the message is for the probe's own
    // failure.
    DWORD err = GetLastError();
    SetErrorMode(old);
    if (attrs != INVALID_FILE_ATTRIBUTES) return true;
    failure = win32::SystemMessage(err);
    return false;
}

}  // namespace zindle
