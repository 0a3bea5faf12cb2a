// The five buttons that edit the rotation list List1, and the double click
// that adds one file-list entry.
#include <algorithm>

#include "editor/form/map_names.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/text.h"
#include "rotation/checks/entry_check.h"

namespace zindle {

namespace {

// Swaps entries k and k + 1 of an unsorted list box.
void SwapWithNext(HWND list, int k) {
    std::wstring first = win32::ListItemText(list, k);
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(k), 0);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(k + 1), reinterpret_cast<LPARAM>(first.c_str()));
}

// Appends the map names of the given file-list entries (in file-list order)
// to List1, refreshes the file list, then names in one box the entries that
// were left out: too short to cut, or refused by the writer's entry rule.
void AddEntries(RotationWindow& w, const std::vector<std::wstring>& entries) {
    MapNamesToAdd add = MapNamesFromEntries(entries, [&](const std::wstring& name) -> std::optional<std::wstring> {
        std::optional<std::string> reason = MapEntryRefusal(win32::Narrow(name));
        if (!reason) return std::nullopt;
        return win32::Widen(*reason);
    });
    HWND list1 = w.Ctl(List1);
    if (!add.names.empty()) {
        // One repaint for the lot instead of one per name.
        size_t chars = 0;
        for (const std::wstring& name : add.names) chars += name.size() + 1;
        SendMessageW(list1, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list1, LB_INITSTORAGE, add.names.size(), chars * sizeof(wchar_t));
        for (const std::wstring& name : add.names)
            SendMessageW(list1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageW(list1, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list1, nullptr, TRUE);
    }
    DISP(w);
    if (!add.refused.empty()) StopBox(w.Handle(), RefusedEntriesText(add.refused));
}

}  // namespace

void Command2Click(RotationWindow& w) {
    HWND list2 = w.Ctl(List2);
    LRESULT count = SendMessageW(list2, LB_GETSELCOUNT, 0, 0);
    std::vector<int> selected(count > 0 ? static_cast<size_t>(count) : 0);
    if (!selected.empty()) {
        LRESULT got = SendMessageW(list2, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
        selected.resize(got > 0 ? static_cast<size_t>(got) : 0);
        std::sort(selected.begin(), selected.end());  // file-list order
    }
    std::vector<std::wstring> entries;
    entries.reserve(selected.size());
    for (int i : selected) entries.push_back(win32::ListItemText(list2, i));
    AddEntries(w, entries);
}

void List2DoubleClick(RotationWindow& w) {
    HWND list2 = w.Ctl(List2);
    LRESULT i = SendMessageW(list2, LB_GETCARETINDEX, 0, 0);
    if (i < 0 || i >= SendMessageW(list2, LB_GETCOUNT, 0, 0)) return;
    AddEntries(w, {win32::ListItemText(list2, static_cast<int>(i))});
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
