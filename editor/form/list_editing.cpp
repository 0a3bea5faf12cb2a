// The five buttons that edit the rotation list List1.
#include "editor/form/map_names.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/text.h"

namespace zindle {

namespace {

// Swaps entries k and k + 1 of an unsorted list box.
void SwapWithNext(HWND list, int k) {
    std::wstring first = win32::ListItemText(list, k);
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(k), 0);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(k + 1), reinterpret_cast<LPARAM>(first.c_str()));
}

}  // namespace

void Command2Click(RotationWindow& w) {
    HWND list2 = w.Ctl(List2), list1 = w.Ctl(List1);
    int n = static_cast<int>(SendMessageW(list2, LB_GETCOUNT, 0, 0));
    std::vector<std::wstring> selected;
    for (int i = 0; i < n; ++i)
        if (SendMessageW(list2, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected.push_back(win32::ListItemText(list2, i));
    MapNamesToAdd add = MapNamesFromEntries(selected);
    for (const std::wstring& name : add.names)
        SendMessageW(list1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    DISP(w);
    if (!add.tooShort.empty()) {
        std::wstring text = L"These entries are shorter than four characters and were not added:";
        for (const std::wstring& e : add.tooShort) text += L"\r\n" + e;
        StopBox(w.Handle(), text);
    }
}

void Command3Click(RotationWindow& w) {
    HWND list1 = w.Ctl(List1);
    int k = static_cast<int>(SendMessageW(list1, LB_GETCURSEL, 0, 0));
    if (k == LB_ERR || k <= 0) return;
    SwapWithNext(list1, k - 1);
    SendMessageW(list1, LB_SETCURSEL, static_cast<WPARAM>(k - 1), 0);
}

void Command5Click(RotationWindow& w) {
    HWND list1 = w.Ctl(List1);
    int k = static_cast<int>(SendMessageW(list1, LB_GETCURSEL, 0, 0));
    int n = static_cast<int>(SendMessageW(list1, LB_GETCOUNT, 0, 0));
    if (k == LB_ERR || k >= n - 1) return;
    SwapWithNext(list1, k);
    SendMessageW(list1, LB_SETCURSEL, static_cast<WPARAM>(k + 1), 0);
}

void Command6Click(RotationWindow& w) {
    HWND list1 = w.Ctl(List1);
    int k = static_cast<int>(SendMessageW(list1, LB_GETCURSEL, 0, 0));
    if (k == LB_ERR) return;
    SendMessageW(list1, LB_DELETESTRING, static_cast<WPARAM>(k), 0);
    SendMessageW(list1, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void Command7Click(RotationWindow& w) { SendMessageW(w.Ctl(List1), LB_RESETCONTENT, 0, 0); }

}  // namespace zindle
