/*
 * Builds a window's child controls from a table of specs and places them in pixels converted from
 * twips at the window's DPI, alongside helpers that size, centre and move top-level windows.
 * Form::Create makes one child per row that has a window class and then calls Layout. Layout gives
 * each control a font from a FontCache rebuilt for that DPI, then sets its place and size,
 * stretching it so its caption fits. Layout is also what a DPI change calls again.
 */
#include "editor/win32/form_table.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "editor/win32/system_error.h"
#include "editor/win32/text.h"

namespace zindle::win32 {

// Tries the window's own DPI, then the screen DC's vertical logical DPI, then 96, so callers never
// scale by zero; a null window goes straight to the screen.
UINT WindowDpi(HWND w) {
    UINT dpi = w ? GetDpiForWindow(w) : 0;
    if (dpi == 0) {
        auto dc = platform::WindowDcOf(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(dc.get(), LOGPIXELSY));
    }
    return dpi ? dpi : 96;
}

namespace {

// Returning 0 stops the enumeration at the first match, since one is enough to answer.
int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The callback runs only if GDI knows a family of this name in any character set; a name longer
// than LF_FACESIZE - 1 characters is looked up cut short.
bool FaceInstalled(const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    auto dc = platform::WindowDcOf(nullptr);
    EnumFontFamiliesExW(dc.get(), &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// How one ControlKind becomes a window: its class, its own styles, and whether it is a tab stop.
struct KindClass {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    bool takesFocus;
};

// Component, and any kind not listed, gets a null class, which Create reads as having no window
// and skips.
KindClass ClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::DriveBox:
        return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 0, true};
    case ControlKind::DirectoryTree:
        return {WC_LISTBOXW, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                WS_EX_CLIENTEDGE, true};
    case ControlKind::ComboBox:
        return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0, true};
    case ControlKind::Label:
        return {WC_STATICW, SS_LEFT | SS_NOPREFIX, WS_EX_TRANSPARENT, false};
    case ControlKind::Button:
        return {WC_BUTTONW, BS_PUSHBUTTON, 0, true};
    case ControlKind::TextBox:
        return {WC_EDITW, ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, true};
    case ControlKind::ListBox:
        return {WC_LISTBOXW, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE, true};
    case ControlKind::CheckBox:
        return {WC_BUTTONW, BS_AUTOCHECKBOX | BS_MULTILINE, 0, true};
    case ControlKind::Frame:
        return {WC_BUTTONW, BS_GROUPBOX, WS_EX_TRANSPARENT, false};
    case ControlKind::OptionButton:
        return {WC_BUTTONW, BS_AUTORADIOBUTTON, 0, false};
    case ControlKind::Component:
        break;
    }
    return {nullptr, 0, 0, false};
}

}  // namespace

int CaptionDecoration(ControlKind kind, UINT dpi) {
    // What the controls draw beside the text, at the least; the table's
    // sizes at 96 DPI leave exactly this room for the longest captions.
    switch (kind) {
    case ControlKind::Button:
        return ScaleFrom96(6, dpi);
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + ScaleFrom96(3, dpi);
    case ControlKind::Frame:
        return ScaleFrom96(14, dpi);
    case ControlKind::ComboBox:
    case ControlKind::DriveBox:
        return GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) + ScaleFrom96(6, dpi);
    default:
        return 0;
    }
}

namespace {

// DT_CALCRECT makes DrawTextW measure instead of draw, growing r. On a single line from width 0 it
// grows right to the text's width, and with DT_WORDBREAK at a fixed width its bottom grows to the
// wrapped height.
RECT TextRect(HWND control, HFONT font, const wchar_t* text, UINT flags, int width) {
    auto dc = platform::WindowDcOf(control);
    auto selected = platform::SelectInto(dc.get(), font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc.get(), text, -1, &r, flags | DT_NOPREFIX | DT_CALCRECT);
    return r;
}

}  // namespace

int TextWidth(HWND control, HFONT font, const wchar_t* text) {
    RECT r = TextRect(control, font, text, DT_SINGLELINE, 0);
    return r.right - r.left;
}

int TextHeight(HWND control, HFONT font, const wchar_t* text, int width) {
    RECT r = TextRect(control, font, text, DT_WORDBREAK, width);
    return r.bottom - r.top;
}

// Tries the faces in the order given; an empty list gives nullptr.
const wchar_t* FirstInstalledFace(std::initializer_list<const wchar_t*> faces) {
    for (const wchar_t* f : faces)
        if (FaceInstalled(f)) return f;
    return nullptr;
}

HFONT FontCache::Get(const FontSpec& spec, UINT dpi) {
    // Every field that changes the font is in the key, so a bold 9.75 pt default face at 144 DPI
    // is stored as "|975|b|144".
    std::wstring key = std::wstring(spec.face ? spec.face : L"") + L"|" + std::to_wstring(spec.centipoints) + L"|" +
                       (spec.bold ? L"b" : L"") + L"|" + std::to_wstring(dpi);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();

    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof ncm;
    // Starts from the system's message font as sized for this DPI, so unset fields keep the dialog
    // look.
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0, dpi);
    LOGFONTW lf = ncm.lfMessageFont;
    if (spec.face) lstrcpynW(lf.lfFaceName, spec.face, LF_FACESIZE);
    // A negative height asks for the character height in pixels. 975 centipoints at 96 DPI gives
    // MulDiv(975, 96, 7200) = 13, so the height is -13. At 144 DPI, 19.5 rounds to 20.
    if (spec.centipoints) lf.lfHeight = -MulDiv(spec.centipoints, static_cast<int>(dpi), 7200);
    lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    lf.lfQuality = CLEARTYPE_QUALITY;
    HFONT f = CreateFontIndirectW(&lf);
    // The cache owns the font from here on. If creation fails, a null entry is stored and
    // returned, and later lookups with the same key return it too.
    fonts_[key].reset(f);
    return f;
}

void Form::Create(HWND window, HINSTANCE instance, const std::vector<ControlSpec>& table) {
    window_ = window;
    // The table is copied, so Spec's pointers stay valid for the Form's life.
    table_ = table;
    // Known before the first control: an owner-drawn one is measured as it is made.
    dpi_ = WindowDpi(window);
    for (const ControlSpec& c : table_) {
        KindClass k = ClassOf(c.kind);
        if (!k.windowClass) continue;
        DWORD style = WS_CHILD | k.style | c.style;
        if (c.visible) style |= WS_VISIBLE;
        if (k.takesFocus) style |= WS_TABSTOP;
        // Every control starts a group of its own except the option buttons
        // after the first in a frame, so that the arrow keys move within the options.
        if (c.kind != ControlKind::OptionButton) style |= WS_GROUP;
        if (c.kind != ControlKind::Label && c.kind != ControlKind::Frame) style |= WS_CLIPSIBLINGS;
        // Each control starts at 10 by 10 at the origin; Layout gives the real place. The id
        // travels in the menu parameter, as child windows expect.
        HWND h = CreateWindowExW(k.exStyle, k.windowClass, c.caption ? c.caption : L"", style, 0, 0, 10, 10, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        // The first failure ends creation; controls already made stay children of the window.
        if (!h) throw CreationFailure(L"the control " + Widen(c.name), GetLastError());
        // Under a repeated id, only the last window is kept here, while Spec finds the first row.
        controls_[c.id] = h;
    }
    Layout(dpi_);
}

void Form::Layout(UINT dpi) {
    dpi_ = dpi;
    // The old fonts stay alive until every control has been given its new one.
    FontCache old = std::exchange(fonts_, FontCache{});
    for (const ControlSpec& c : table_) {
        HWND h = Control(c.id);
        if (!h) continue;
        int x = c.left, y = c.top;
        // A contained control is offset by its frame's table position, one level deep.
        if (c.container) {
            const ControlSpec* frame = Spec(c.container);
            x += frame->left;
            y += frame->top;
        }
        HFONT font = fonts_.Get(c.font, dpi);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // At 96 DPI, a 1095-twip button is 73 pixels wide.
        int w = Px(c.width), hgt = Px(c.height);
        // The check box wraps its caption over several lines instead, and
        // grows down when they need more room.
        if (c.caption && *c.caption && c.kind == ControlKind::CheckBox)
            hgt = std::max(hgt, TextHeight(h, font, c.caption, w - CaptionDecoration(c.kind, dpi)));
        else if (c.caption && *c.caption)
            w = std::max(w, TextWidth(h, font, c.caption) + CaptionDecoration(c.kind, dpi));
        bool combo = c.kind == ControlKind::ComboBox || c.kind == ControlKind::DriveBox;
        // A combo box's window height includes its drop-down list; the closed
        // box is then brought to the table's height through its field height.
        SetWindowPos(h, nullptr, Px(x), Px(y), w, combo ? hgt + Px(2400) : hgt, SWP_NOZORDER | SWP_NOACTIVATE);
        if (combo) {
            // Systems differ in how the field height maps to the box height,
            // so the field is corrected until the box has the height wanted.
            int field = static_cast<int>(SendMessageW(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
            for (int attempt = 0; attempt < 4; ++attempt) {
                RECT r;
                GetWindowRect(h, &r);
                // Wanting 21 pixels from a 23-pixel box gives -2, so the field shrinks by 2. The
                // loop stops after four tries, when the height matches, or when the field would
                // reach zero.
                int off = hgt - (r.bottom - r.top);
                if (off == 0 || field + off <= 0) break;
                field += off;
                SendMessageW(h, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
            }
        }
    }
    // Erases and repaints the whole parent so that stale control outlines go.
    InvalidateRect(window_, nullptr, TRUE);
}

// Null for an id with no window, such as a component's.
HWND Form::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

const ControlSpec* Form::Spec(int id) const {
    for (const ControlSpec& c : table_)
        if (c.id == id) return &c;
    return nullptr;
}

// The client size in pixels is grown by the frame at the same DPI, with no menu counted. At 96
// DPI, 6015 twips is 401 pixels.
void SetClientSizeTwips(HWND w, int width, int height) {
    UINT dpi = WindowDpi(w);
    RECT r{0, 0, TwipsToPixels(width, dpi), TwipsToPixels(height, dpi)};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE)), dpi);
    SetWindowPos(w, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnScreen(HWND w) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // A window off every monitor is centred on the primary one.
    GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &mi);
    RECT r;
    GetWindowRect(w, &r);
    POINT at = CentredPlace(r.right - r.left, r.bottom - r.top, mi.rcWork);
    SetWindowPos(w, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// For a work area 1920 wide and a window 2400 wide, x is -240 and is raised to 0.
POINT CentredPlace(int width, int height, const RECT& work) {
    int x = work.left + ((work.right - work.left) - width) / 2;
    int y = work.top + ((work.bottom - work.top) - height) / 2;
    return {std::max<LONG>(x, work.left), std::max<LONG>(y, work.top)};
}

// The limit is only ever raised, never lowered.
void AllowBeyondScreen(MINMAXINFO& info) {
    info.ptMaxTrackSize.x = std::max<LONG>(info.ptMaxTrackSize.x, 32767);
    info.ptMaxTrackSize.y = std::max<LONG>(info.ptMaxTrackSize.y, 32767);
}

void MoveToSuggestedRect(HWND w, const RECT& suggested) {
    SetWindowPos(w, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zindle::win32
