#include "editor/form/list_extent.h"

#include <algorithm>

#include "editor/win32/form_table.h"
#include "editor/win32/text.h"
#include "platform/win32_handles.h"

namespace zindle {

namespace {

// The widest of names in pixels, in the list's font, with the margin the
// list box leaves around an entry's text. A file list may hold tens of
// thousands of names: Latin-1 names are measured from one table of
// character widths (the list box draws without kerning, so a name is as
// wide as its characters together); only other names are measured whole.
int WidestName(HWND list, const std::vector<std::wstring>& names) {
    if (names.empty()) return 0;
    auto dc = platform::WindowDcOf(list);
    auto font = platform::SelectInto(dc.get(), reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    INT widths[256] = {};
    GetCharWidth32W(dc.get(), 0, 255, widths);
    int widest = 0;
    for (const std::wstring& n : names) {
        int w = 0;
        bool table = true;
        for (wchar_t c : n) {
            if (c > 255) {
                table = false;
                break;
            }
            w += widths[c];
        }
        if (!table) {
            SIZE size{};
            GetTextExtentPoint32W(dc.get(), n.c_str(), static_cast<int>(n.size()), &size);
            w = size.cx;
        }
        widest = std::max(widest, w);
    }
    return widest + win32::ScaleFrom96(6, win32::WindowDpi(list));
}

void SetExtent(HWND list, int extent) { SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0); }

}  // namespace

void SetExtentForNames(HWND list, const std::vector<std::wstring>& names) { SetExtent(list, WidestName(list, names)); }

void WidenExtentFor(HWND list, const std::vector<std::wstring>& names) {
    int now = static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
    int wanted = WidestName(list, names);
    if (wanted > now) SetExtent(list, wanted);
}

void FitExtentToItems(HWND list) {
    int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::vector<std::wstring> names;
    names.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    for (int i = 0; i < n; ++i) names.push_back(win32::ListItemText(list, i));
    SetExtentForNames(list, names);
}

}  // namespace zindle
