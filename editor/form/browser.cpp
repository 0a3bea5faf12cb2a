// The map file browser: DISP and the four handlers that call it.
#include "editor/form/drive_box.h"
#include "editor/form/file_listing.h"
#include "editor/form/list_extent.h"
#include "editor/form/map_names.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/text.h"

namespace zindle {

void DISP(RotationWindow& w) {
    std::wstring scriptDirectory = ScriptDirectoryOf(w.dir1.Path());
    std::wstring search = scriptDirectory + win32::WindowTextW(w.Ctl(Combo1));
    SetLabelCaption(w, Label7, search);

    HWND list2 = w.Ctl(List2);
    std::vector<std::wstring> names;
    if (SendMessageW(w.Ctl(Check1), BM_GETCHECK, 0, 0) == BST_CHECKED) names = StockMapNames();
    // The stock names come first: their positions tell them from the files.
    const size_t stock = names.size();
    std::wstring failure;
    bool listed = ListOrdinaryFiles(search, names, failure);
    std::vector<size_t> order = SortedFileOrder(names);

    SendMessageW(list2, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list2, LB_RESETCONTENT, 0, 0);
    size_t chars = 0;
    for (const std::wstring& n : names) chars += n.size() + 1;
    SendMessageW(list2, LB_INITSTORAGE, names.size(), chars * sizeof(wchar_t));
    // The names are in the list's order already: appending them spares the
    // list box a search for the place of each one. A stock name carries item
    // data 1, so that "Add" does not look for it in the folder.
    for (size_t i : order) {
        LRESULT at =
            SendMessageW(list2, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(names[i].c_str()));
        if (i < stock && at >= 0) SendMessageW(list2, LB_SETITEMDATA, static_cast<WPARAM>(at), 1);
    }
    SetExtentForNames(list2, names);
    SendMessageW(list2, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list2, nullptr, TRUE);

    if (!listed) StopBox(w.Handle(), L"Cannot list the files of " + search + L":\r\n" + failure);
}

bool MoveDir1(RotationWindow& w, const std::wstring& path) {
    std::wstring failure;
    if (w.dir1.SetPath(path, failure)) return true;
    StopBox(w.Handle(), L"Cannot open the directory " + path + L":\r\n" + failure);
    return false;
}

bool SetDir1Path(RotationWindow& w, const std::wstring& path) {
    std::wstring before = w.dir1.Path();
    if (!MoveDir1(w, path)) return false;
    if (w.dir1.Path() != before) Dir1Change(w);
    return true;
}

bool OpenSelectedDrive(RotationWindow& w) {
    HWND box = w.Ctl(Drive1);
    wchar_t letter = SelectedDrive(box);
    std::wstring failure;
    bool ok = letter != 0 && DriveReady(letter, failure);
    if (!ok) {
        StopBox(w.Handle(), L"The drive " + std::wstring(1, letter) + L": cannot be read:\r\n" + failure);
    } else {
        // "d:" names the drive's current directory, as the tree shows it.
        ok = MoveDir1(w, std::wstring(1, letter) + L":");
    }
    // The browser stays on the last path that worked; so does the drive box.
    if (!ok && !w.dir1.Path().empty()) SelectDrive(box, w.dir1.Path()[0]);
    return ok;
}

void Drive1Change(RotationWindow& w) {
    if (OpenSelectedDrive(w)) DISP(w);
}

void Dir1Change(RotationWindow& w) { DISP(w); }

void Dir1Open(RotationWindow& w, int index) {
    std::wstring path = w.dir1.EntryPath(index);
    if (!path.empty()) SetDir1Path(w, path);
}

void Dir1OpenHighlighted(RotationWindow& w) {
    Dir1Open(w, static_cast<int>(SendMessageW(w.Ctl(Dir1), LB_GETCURSEL, 0, 0)));
}

void Combo1Click(RotationWindow& w) {
    // The edit text follows the picked item only after this notification, so
    // the picked text is put there first.
    HWND combo = w.Ctl(Combo1);
    LRESULT i = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (i != CB_ERR) SetWindowTextW(combo, win32::ComboItemText(combo, static_cast<int>(i)).c_str());
    DISP(w);
}

void Combo1Enter(RotationWindow& w) { DISP(w); }

void Check1Click(RotationWindow& w) { DISP(w); }

}  // namespace zindle
