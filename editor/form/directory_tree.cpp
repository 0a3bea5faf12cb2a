/*
 * Keeps the browser's current directory and a flat list of entries derived from it. SetPath builds
 * these entries: first the chain from the drive root down to the path (open folders, one level
 * deeper each), then the directory's subdirectories one level below the last. Refill copies their
 * labels into the attached list box and highlights the last open entry; Draw paints each
 * owner-drawn item, indented by level, with a folder picture. EntryPath maps a list index back to
 * a full path. SetPath checks and reads everything before changing any state, so on failure the
 * previous path and entries stay.
 */
#include "editor/form/directory_tree.h"

#include <algorithm>

#include "editor/form/file_listing.h"
#include "editor/form/map_names.h"
#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"
#include "platform/win32_handles.h"

namespace zindle {

namespace {

// The subdirectories of `dir`, sorted as the user sees names; false with the
// reason when the directory cannot be read.
bool ReadSubdirectories(const std::wstring& dir, std::vector<std::wstring>& names, std::wstring& failure) {
    // Lists what matches the directory's listing prefix followed by "*".
    if (!ListSubdirectories(ScriptDirectoryOf(dir) + L"*", names, failure)) return false;
    SortFileNames(names);
    return true;
}

// "c:\maps\" -> "c:\maps"; a drive root keeps its "\".
std::wstring NormalisedDirectory(const std::wstring& path) {
    std::wstring p = path;
    std::replace(p.begin(), p.end(), L'/', L'\\');
    // Example: "C:/Maps//" becomes "C:\Maps\\", then "C:\Maps", then "c:\Maps". Plain "d:" becomes
    // "d:\". The size > 3 bound keeps the root's own "\".
    if (p.size() == 2 && p[1] == L':') p += L'\\';
    while (p.size() > 3 && p.back() == L'\\') p.pop_back();
    if (p.size() >= 2 && p[1] == L':') p[0] = static_cast<wchar_t>(towlower(p[0]));
    return p;
}

}  // namespace

bool DirectoryTree::SetPath(const std::wstring& path, std::wstring& failure) {
    // "\" and "\maps" lie on the drive the tree shows, not the process's.
    std::wstring wanted = path;
    // A path starting with a single "\" (not "\\" as in a network path) gets the drive of the
    // current path: path_ "c:\maps" with "\et" gives "c:\et". Until path_ is set, GetFullPathNameW
    // resolves it on the process's drive.
    if (!path_.empty() && !wanted.empty() && wanted[0] == L'\\' && (wanted.size() < 2 || wanted[1] != L'\\'))
        wanted = path_.substr(0, 2) + wanted;
    wchar_t full[MAX_PATH * 4];
    DWORD n = GetFullPathNameW(wanted.c_str(), MAX_PATH * 4, full, nullptr);
    // A return of 0 is a failure; a return at or over the buffer size is the length the buffer
    // would need.
    if (n == 0 || n >= MAX_PATH * 4) {
        failure = win32::SystemMessage(GetLastError());
        return false;
    }
    std::wstring p = NormalisedDirectory(full);
    DWORD attrs = GetFileAttributesW(p.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) {
        failure = win32::SystemMessage(GetLastError());
        return false;
    }
    if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        failure = L"This is not a directory.";
        return false;
    }
    std::vector<std::wstring> subdirs;
    // The subdirectories are read before path_ changes, so a directory that exists but cannot be
    // listed leaves the tree as it was.
    if (!ReadSubdirectories(p, subdirs, failure)) return false;

    path_ = p;
    entries_.clear();
    // The chain from the root: "c:\", then each directory of the path.
    std::wstring acc = p.substr(0, 3);
    entries_.push_back({acc, acc, 0, true});
    size_t pos = 3;
    int level = 1;
    while (pos < p.size()) {
        size_t next = p.find(L'\\', pos);
        if (next == std::wstring::npos) next = p.size();
        std::wstring part = p.substr(pos, next - pos);
        acc = p.substr(0, next);
        entries_.push_back({acc, part, level++, true});
        pos = next + 1;
    }
    // Only a drive root keeps its "\" after NormalisedDirectory.
    std::wstring base = ScriptDirectoryOf(p);
    for (const std::wstring& s : subdirs) entries_.push_back({base + s, s, level, false});
    Refill();
    return true;
}

void DirectoryTree::Refill() {
    // Without an attached list, the entries are kept but nothing is shown.
    if (!list_) return;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const Entry& e : entries_) SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.label.c_str()));
    // The current directory is the highlighted one, as after opening it.
    int current = 0;
    // The last open entry is the current directory itself.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].open) current = static_cast<int>(i);
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

std::wstring DirectoryTree::EntryPath(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<size_t>(index)].path;
}

// 18 pixels at 96 dpi, scaled to `dpi`.
UINT DirectoryTree::ItemHeight(UINT dpi) { return static_cast<UINT>(win32::ScaleFrom96(18, dpi)); }

namespace {

// A folder picture drawn with GDI: a tab and a body; an open folder shows its
// front flap tilted.
void DrawFolder(HDC dc, int x, int y, int size, bool open) {
    // Points are set on a 16-unit grid scaled to `size`: at size 32, px(7) is 14.
    auto px = [&](int v) { return MulDiv(v, size, 16); };
    platform::UniqueGdiObject pen(CreatePen(PS_SOLID, 1, RGB(128, 96, 0)));
    platform::UniqueGdiObject back(CreateSolidBrush(RGB(230, 190, 60)));
    platform::UniqueGdiObject front(CreateSolidBrush(open ? RGB(255, 225, 120) : RGB(245, 205, 80)));
    auto sp = platform::SelectInto(dc, pen.get());
    {
        // The inner block keeps the back brush for the tab polygon only; the front brush is
        // selected after it.
        auto sb = platform::SelectInto(dc, back.get());
        POINT tab[] = {{x + px(1), y + px(3)},  {x + px(6), y + px(3)},   {x + px(7), y + px(5)},
                       {x + px(15), y + px(5)}, {x + px(15), y + px(14)}, {x + px(1), y + px(14)}};
        Polygon(dc, tab, 6);
    }
    auto sf = platform::SelectInto(dc, front.get());
    if (open) {
        POINT flap[] = {
            {x + px(3), y + px(8)}, {x + px(16), y + px(8)}, {x + px(14), y + px(14)}, {x + px(1), y + px(14)}};
        Polygon(dc, flap, 4);
    } else {
        // Rectangle leaves out its right and bottom edges, so the +1 makes the body end at px(15)
        // and px(14), like the tab.
        Rectangle(dc, x + px(1), y + px(7), x + px(15) + 1, y + px(14) + 1);
    }
}

}  // namespace

void DirectoryTree::Draw(const DRAWITEMSTRUCT& d, UINT dpi) const {
    // An item ID of -1 comes with an empty list, so there is no entry to draw.
    if (d.itemID == static_cast<UINT>(-1)) return;
    const Entry& e = entries_.at(d.itemID);
    bool selected = (d.itemState & ODS_SELECTED) != 0;
    HDC dc = d.hDC;
    FillRect(dc, &d.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int indent = win32::ScaleFrom96(12, dpi);
    int icon = win32::ScaleFrom96(16, dpi);
    // Each level indents 12 pixels at 96 dpi; y centres the icon in the item.
    int x = d.rcItem.left + win32::ScaleFrom96(2, dpi) + indent * e.level;
    int y = d.rcItem.top + ((d.rcItem.bottom - d.rcItem.top) - icon) / 2;
    DrawFolder(dc, x, y, icon, e.open);
    RECT text = d.rcItem;
    text.left = x + icon + win32::ScaleFrom96(4, dpi);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX shows "&" as written; a long name is cut with an ellipsis.
    DrawTextW(dc, e.label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The focus rectangle is drawn only when the system does not ask to hide it.
    if ((d.itemState & ODS_FOCUS) && !(d.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &d.rcItem);
}

}  // namespace zindle
