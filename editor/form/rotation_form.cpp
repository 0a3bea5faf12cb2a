// The main window's class and window procedure: each message goes to a handler.
#include "editor/form/rotation_form.h"

#include <commctrl.h>

#include "editor/form/rotation_controls.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/system_error.h"

namespace zindle {

RotationWindow::RotationWindow(HWND window, HINSTANCE instance, SettingsStore& settings)
    : window_(window), settings_(settings) {
    form.Create(window, instance, RotationControls());
    dir1.Attach(form.Control(Dir1));
    HWND combo = form.Control(Combo1);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"*.pk3"));
    SetWindowTextW(combo, L"*.pk3");
    CheckRadioButton(window, Option1, Option4, Option1);
}

void NoticeBox(HWND owner, const std::wstring& text, UINT iconFlag) {
    win32::ShowMessage(owner, text, kNoticeCaption, iconFlag);
}

void StopBox(HWND owner, const std::wstring& text) { NoticeBox(owner, text, MB_ICONSTOP); }

void SetLabelCaption(RotationWindow& w, int id, const std::wstring& text) {
    HWND label = w.Ctl(id);
    SetWindowTextW(label, text.c_str());
    // A transparent label does not erase its old text: its parent repaints the area.
    RECT r;
    GetWindowRect(label, &r);
    MapWindowPoints(nullptr, w.Handle(), reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(w.Handle(), &r, TRUE);
}

namespace {

bool IsLabel(RotationWindow& w, HWND control) {
    const win32::ControlSpec* spec = w.form.Spec(GetDlgCtrlID(control));
    return spec && spec->kind == win32::ControlKind::Label;
}

void Unload(RotationWindow& w) {
    RotationUnload(w);
    DestroyWindow(w.Handle());
}

// What a click on each button, the check box and the style options runs.
struct ClickHandler {
    int id;
    void (*click)(RotationWindow&);
};
const ClickHandler kClicks[] = {
    {Check1, Check1Click},     {Option1, OptionRotationClick}, {Option2, OptionRotationClick},
    {Option3, OptionRotationClick}, {Option4, Option4Click},   {Command1, Command1Click},
    {Command2, Command2Click}, {Command3, Command3Click},       {Command5, Command5Click},
    {Command6, Command6Click}, {Command7, Command7Click},       {Command4, Unload},
};

void OnCommand(RotationWindow& w, int id, int code) {
    switch (id) {
    case Drive1:
        if (code == CBN_SELCHANGE) Drive1Change(w);
        return;
    case Dir1:
        if (code == LBN_DBLCLK) Dir1Open(w, static_cast<int>(SendMessageW(w.Ctl(Dir1), LB_GETCURSEL, 0, 0)));
        return;
    case Combo1:
        if (code == CBN_SELCHANGE) Combo1Click(w);
        return;
    case List2:
        if (code == LBN_DBLCLK) List2DoubleClick(w);
        return;
    }
    if (code != BN_CLICKED) return;
    for (const ClickHandler& c : kClicks)
        if (c.id == id) return c.click(w);
}

void OnDpiChanged(RotationWindow& w, UINT dpi, const RECT& suggested) {
    w.form.Layout(dpi);
    SendMessageW(w.Ctl(Dir1), LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(DirectoryTree::ItemHeight(dpi)));
    win32::MoveToSuggestedRect(w.Handle(), suggested);
}

void Dir1OpenHighlighted(RotationWindow& w) {
    Dir1Open(w, static_cast<int>(SendMessageW(w.Ctl(Dir1), LB_GETCURSEL, 0, 0)));
}

// Keys a control answers beyond its own: Enter in the directory tree opens
// the highlighted entry, like a double click; Delete in List of maps removes
// the selected map, like "Del"; Enter in the File type box refreshes the file
// list with the typed pattern.
struct KeyHandler {
    int id;
    UINT key;
    void (*press)(RotationWindow&);
};
const KeyHandler kKeys[] = {
    {Dir1, VK_RETURN, Dir1OpenHighlighted},
    {List1, VK_DELETE, Command6Click},
    {Combo1, VK_RETURN, Combo1Enter},
};

// Enter is a dialog key: a subclass of the control claims it before the
// dialog keys do. Other keys of a list box reach the window as WM_VKEYTOITEM
// (LBS_WANTKEYBOARDINPUT), which spares the list a subclass: under Wine a
// subclass slows every message the list gets, and Add sends it one per name.
bool NeedsSubclass(const KeyHandler& k) { return k.key == VK_RETURN; }

// WM_VKEYTOITEM: -2 when the key was handled, -1 for the list's own handling.
LRESULT OnListKey(RotationWindow& w, int id, UINT key) {
    for (const KeyHandler& k : kKeys)
        if (k.id == id && k.key == key && !NeedsSubclass(k)) {
            k.press(w);
            return -2;
        }
    return -1;
}

// The control that receives the keys: a combo box's edit field for the combo box.
HWND KeyTarget(RotationWindow& w, int id) {
    HWND c = w.Ctl(id);
    if (HWND edit = FindWindowExW(c, nullptr, WC_EDITW, nullptr)) return edit;
    return c;
}

LRESULT CALLBACK KeyProc(HWND control, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const auto& handler = *reinterpret_cast<const KeyHandler*>(ref);
    // Every message of the control passes here: only key messages are looked at.
    bool keyMessage = msg == WM_GETDLGCODE || msg == WM_KEYDOWN || msg == WM_CHAR;
    // An open drop-down list takes Enter itself, to close.
    if (keyMessage && handler.id == Combo1 && SendMessageW(GetParent(control), CB_GETDROPPEDSTATE, 0, 0))
        keyMessage = false;
    if (keyMessage) {
        if (msg == WM_GETDLGCODE && lp) {
            // Asked by the dialog keys: this key stays with the control.
            const MSG* m = reinterpret_cast<const MSG*>(lp);
            if (m->message == WM_KEYDOWN && m->wParam == handler.key)
                return DefSubclassProc(control, msg, wp, lp) | DLGC_WANTMESSAGE;
        }
        if (msg == WM_KEYDOWN && wp == handler.key) {
            HWND main = GetAncestor(control, GA_ROOT);
            if (auto* w = reinterpret_cast<RotationWindow*>(GetWindowLongPtrW(main, GWLP_USERDATA))) handler.press(*w);
            return 0;
        }
        // The character that follows Enter would only beep in an edit field.
        if (msg == WM_CHAR && handler.key == VK_RETURN && wp == L'\r') return 0;
    }
    return DefSubclassProc(control, msg, wp, lp);
}

LRESULT CALLBACK RotationProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* w = reinterpret_cast<RotationWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_MEASUREITEM) {
        // Dir1 is the only owner-drawn control. It is measured while it is
        // being created, before the window's state exists: then at the
        // window's DPI.
        UINT dpi = w ? w->form.Dpi() : win32::WindowDpi(hwnd);
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = DirectoryTree::ItemHeight(dpi);
        return TRUE;
    }
    if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_COMMAND:
        OnCommand(*w, LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (IsLabel(*w, reinterpret_cast<HWND>(lp))) {
            SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        break;
    case WM_DRAWITEM:
        if (wp == Dir1) {
            w->dir1.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp), w->form.Dpi());
            return TRUE;
        }
        break;
    case WM_VKEYTOITEM:
        return OnListKey(*w, GetDlgCtrlID(reinterpret_cast<HWND>(lp)), LOWORD(wp));
    case WM_DPICHANGED:
        OnDpiChanged(*w, HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
    case WM_CLOSE:
        Unload(*w);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete w;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterRotationClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, kRotationClass, &wc)) return;
    wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RotationProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kRotationIconId));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kRotationIconId), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kRotationClass;
    if (!RegisterClassExW(&wc))
        throw win32::CreationFailure(L"the window class " + std::wstring(kRotationClass), GetLastError());
}

}  // namespace

RotationWindow* CreateRotationWindow(HINSTANCE instance, SettingsStore& settings) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterRotationClass(instance);
    // Fixed dialog border, close box, no minimise or maximise button.
    HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kRotationClass, kRotationCaption,
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        throw win32::CreationFailure(L"the main window \"" + std::wstring(kRotationCaption) + L"\"", GetLastError());
    RotationWindow* w = nullptr;
    try {
        w = new RotationWindow(hwnd, instance, settings);
    } catch (...) {
        DestroyWindow(hwnd);  // holds no state yet
        throw;
    }
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    for (const KeyHandler& k : kKeys)
        if (NeedsSubclass(k)) SetWindowSubclass(KeyTarget(*w, k.id), KeyProc, 1, reinterpret_cast<DWORD_PTR>(&k));
    // The window's own icon, so that it can be asked for with WM_GETICON.
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, static_cast<LPARAM>(GetClassLongPtrW(hwnd, GCLP_HICON)));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(GetClassLongPtrW(hwnd, GCLP_HICONSM)));
    // Focus marks from the start: the window is reached by a timer, not by a
    // key, so the system would hide them until the user's first key, and a
    // list reached with Tab would then show no mark at all.
    SendMessageW(hwnd, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    win32::SetClientSizeTwips(hwnd, kRotationWidth, kRotationHeight);
    win32::CentreOnScreen(hwnd);
    return w;
}

HWND ShowRotationForm(HINSTANCE instance, SettingsStore& settings) {
    RotationWindow* w = nullptr;
    try {
        w = CreateRotationWindow(instance, settings);
    } catch (const win32::CreationFailure& f) {
        StopBox(nullptr, f.Text() + L"\r\nZindle Creator cannot run without it and ends.");
        return nullptr;
    }
    RotationLoad(*w);
    ShowWindow(w->Handle(), SW_SHOW);
    SetFocus(w->Ctl(Drive1));
    UpdateWindow(w->Handle());
    return w->Handle();
}

}  // namespace zindle
