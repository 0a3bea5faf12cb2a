#include "editor/form/file_tip.h"

#include <commctrl.h>

#include "editor/form/map_names.h"
#include "editor/form/package_maps.h"
#include "editor/win32/form_table.h"
#include "editor/win32/text.h"

namespace zindle {

namespace {

TOOLINFOW ToolOf(HWND owner, HWND list) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(list);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

// The tip for one file-list entry: a package's maps; nothing for the stock
// names and other files, which add their own names.
std::wstring TipFor(HWND list, int item, const std::wstring& folder) {
    if (item < 0) return {};
    FileListEntry entry{win32::ListItemText(list, item),
                        SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(item), 0) == 1};
    if (!IsPackageEntry(entry)) return {};
    return PackageTipText(entry.text, BrowsedPackages(folder).Read(entry.text));
}

}  // namespace

void FileTip::Create(HWND owner, HWND list, HINSTANCE instance) {
    list_ = list;
    tip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    if (!tip_) return;  // the window works without its tips
    TOOLINFOW tool = ToolOf(owner, list);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SetDpi(win32::WindowDpi(owner));
}

void FileTip::SetDpi(UINT dpi) {
    if (!tip_) return;
    // The list's own font, made for this DPI: the tooltip's default one is
    // made for the system's DPI, and measured against it the text is cut.
    SendMessageW(tip_, WM_SETFONT, SendMessageW(list_, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, win32::ScaleFrom96(420, dpi));
}

void FileTip::Relay(const MSG& msg) {
    if (!tip_ || msg.hwnd != list_ || msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
    if (msg.message == WM_MOUSEMOVE) {
        LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, msg.lParam);
        int item = HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
        if (item != item_) {
            item_ = item;
            // The whole list is one tool: the tip on show goes, and the
            // mouse move relayed below starts the next one, which asks for
            // the new entry's text.
            SendMessageW(tip_, TTM_POP, 0, 0);
        }
    }
    MSG copy = msg;
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

bool FileTip::OnNotify(NMHDR& notice, const std::wstring& folder) {
    if (!tip_ || notice.hwndFrom != tip_ || notice.code != TTN_GETDISPINFOW) return false;
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(notice);
    text_ = TipFor(list_, item_, folder);
    info.lpszText = text_.data();
    return true;
}

}  // namespace zindle
