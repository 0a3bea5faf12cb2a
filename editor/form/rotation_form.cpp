// The main window's class and window procedure: each message goes to a handler.
#include "editor/form/rotation_form.h"

#include <commctrl.h>

#include <exception>

#include "editor/form/control_colours.h"
#include "editor/form/help_and_about.h"
#include "editor/form/list_extent.h"
#include "editor/form/rotation_controls.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/system_error.h"

namespace zindle {

RotationWindow::RotationWindow(HINSTANCE instance, SettingsStore& settings)
    : instance_(instance), settings_(settings) {}

RotationWindow::~RotationWindow() {
    if (!window_) return;
    // The window outlives its object no longer than this: it lets go first,
    // so that nothing it is sent while it goes reaches a half-gone object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void RotationWindow::CreateControls() {
    form.Create(window_, instance_, RotationControlSpecs());
    dir1.Attach(form.Control(Dir1));
    HWND combo = form.Control(Combo1);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"*.pk3"));
    SetWindowTextW(combo, L"*.pk3");
    CheckRadioButton(window_, Option1, Option4, Option1);
    fileTip.Create(window_, form.Control(List2), instance_);
    AddAboutToSystemMenu(window_);
}

bool PreTranslateRotation(RotationWindow& w, const MSG& msg) {
    HWND main = w.Handle();
    if (!main || (msg.hwnd != main && !IsChild(main, msg.hwnd))) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        OpenUserGuide(main);
        return true;
    }
    w.fileTip.Relay(msg);
    return false;
}

void Command4Click(RotationWindow& w) {
    RotationUnload(w);
    DestroyWindow(w.Handle());
}

void NoticeBox(HWND owner, const std::wstring& text, UINT iconFlag) {
    win32::ShowMessage(owner, text, kNoticeCaption, iconFlag);
}

void StopBox(HWND owner, const std::wstring& text) { NoticeBox(owner, text, MB_ICONSTOP); }

void CannotRunBox(const win32::CreationFailure& failure) {
    StopBox(nullptr, failure.Text() + L"\r\nZindle Creator cannot run without it and ends.");
}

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

HBRUSH ColourStatic(RotationWindow& w, HDC dc, HWND control) {
    const win32::ControlSpec* spec = w.form.Spec(GetDlgCtrlID(control));
    return spec ? ColourStaticControl(dc, spec->kind) : nullptr;
}

// The handler of the control's row, when the row has one for this event.
void OnCommand(RotationWindow& w, int id, int code) {
    for (const RotationControl& c : RotationControls())
        if (c.spec.id == id && c.handler && c.event == code) return c.handler(w);
}

void OnDpiChanged(RotationWindow& w, UINT dpi, const RECT& suggested) {
    w.form.Layout(dpi);
    SendMessageW(w.Ctl(Dir1), LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(DirectoryTree::ItemHeight(dpi)));
    // The lists' fonts changed with the DPI: so did their entries' widths.
    FitExtentToItems(w.Ctl(List1));
    FitExtentToItems(w.Ctl(List2));
    w.fileTip.SetDpi(dpi);
    w.icons.Set(w.Handle(), w.Instance(), kRotationIconId, dpi);
    win32::MoveToSuggestedRect(w.Handle(), suggested);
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

// What CreateWindowExW hands the window: its object, and where a failure to
// make the controls is left for the caller.
struct Creation {
    RotationWindow* window;
    std::exception_ptr failure;
};

Creation& CreationOf(LPARAM lp) { return *static_cast<Creation*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams); }

void OnNcCreate(HWND hwnd, Creation& creation) {
    creation.window->Attach(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation.window));
}

// The window and its object part (WM_NCDESTROY, or controls that could not be
// made): nothing the window is sent afterwards reaches the object.
void LetGo(HWND hwnd, RotationWindow& w) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    w.Detach();
}

// The controls, and the keys they answer beyond their own. A failure is kept
// for the caller; the window then lets go of its object and is not made.
LRESULT OnCreate(HWND hwnd, RotationWindow& w, Creation& creation) {
    try {
        w.CreateControls();
    } catch (...) {
        creation.failure = std::current_exception();
        LetGo(hwnd, w);
        return -1;
    }
    for (const KeyHandler& k : kKeys)
        if (NeedsSubclass(k)) SetWindowSubclass(KeyTarget(w, k.id), KeyProc, 1, reinterpret_cast<DWORD_PTR>(&k));
    return 0;
}

LRESULT CALLBACK RotationProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) OnNcCreate(hwnd, CreationOf(lp));
    auto* w = reinterpret_cast<RotationWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY.
    if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd, *w, CreationOf(lp));
    case WM_GETMINMAXINFO:
        // At a high DPI on a small screen the window is larger than the
        // screen: it keeps its size and extends right and down.
        win32::AllowBeyondScreen(*reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
    case WM_MEASUREITEM:
        if (wp == Dir1) {  // the only owner-drawn control, measured as it is made
            reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = DirectoryTree::ItemHeight(w->form.Dpi());
            return TRUE;
        }
        break;
    case WM_COMMAND:
        OnCommand(*w, LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH b = ColourStatic(*w, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp)))
            return reinterpret_cast<LRESULT>(b);
        break;
    case WM_NOTIFY:
        if (w->fileTip.OnNotify(*reinterpret_cast<NMHDR*>(lp), w->dir1.Path())) return 0;
        break;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == kAboutCommand) {
            ShowAbout(hwnd);
            return 0;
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
        Command4Click(*w);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        LetGo(hwnd, *w);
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

std::unique_ptr<RotationWindow> CreateRotationWindow(HINSTANCE instance, SettingsStore& settings) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterRotationClass(instance);
    auto w = std::make_unique<RotationWindow>(instance, settings);
    Creation creation{w.get(), nullptr};
    // Fixed dialog border, close box, no minimise or maximise button.
    HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kRotationClass, kRotationCaption,
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, &creation);
    if (creation.failure) std::rethrow_exception(creation.failure);
    if (!hwnd)
        throw win32::CreationFailure(L"the main window \"" + std::wstring(kRotationCaption) + L"\"", GetLastError());
    // The window's own icons, at its DPI's sizes; they can be asked for with WM_GETICON.
    w->icons.Set(hwnd, instance, kRotationIconId, win32::WindowDpi(hwnd));
    // Focus marks from the start: the window is reached by a timer, not by a
    // key, so the system would hide them until the user's first key, and a
    // list reached with Tab would then show no mark at all.
    SendMessageW(hwnd, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    win32::SetClientSizeTwips(hwnd, kRotationWidth, kRotationHeight);
    win32::CentreOnScreen(hwnd);
    return w;
}

std::unique_ptr<RotationWindow> ShowRotationForm(HINSTANCE instance, SettingsStore& settings) {
    std::unique_ptr<RotationWindow> w;
    try {
        w = CreateRotationWindow(instance, settings);
    } catch (const win32::CreationFailure& f) {
        CannotRunBox(f);
        return nullptr;
    }
    RotationLoad(*w);
    ShowWindow(w->Handle(), SW_SHOW);
    SetFocus(w->Ctl(Drive1));
    UpdateWindow(w->Handle());
    return w;
}

}  // namespace zindle
