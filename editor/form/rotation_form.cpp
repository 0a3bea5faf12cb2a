// The main window's class and window procedure: each message goes to a handler.
#include "editor/form/rotation_form.h"

#include <commctrl.h>

#include <exception>

#include "editor/form/control_colours.h"
#include "editor/form/help_and_about.h"
#include "editor/form/key_response.h"
#include "editor/form/list_extent.h"
#include "editor/form/rotation_controls.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/system_error.h"

namespace zindle {

RotationWindow::RotationWindow(HINSTANCE instance, SettingsStore& settings)
    : instance_(instance), settings_(settings) {}

// The window outlives its object no longer than this: it lets go first, so
// that nothing it is sent while it goes reaches a half-gone object. The key
// subclasses go before the controls they sit on.
RotationWindow::~RotationWindow() {
    keySubclasses_.clear();
    DestroyUnheard();
}

void RotationWindow::CreateControls() {
    form.Create(Handle(), instance_, RotationControlSpecs());
    dir1.Attach(form.Control(Dir1));
    HWND combo = form.Control(Combo1);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"*.pk3"));
    SetWindowTextW(combo, L"*.pk3");
    CheckRadioButton(Handle(), Option1, Option4, Option1);
    DragAcceptFiles(Handle(), TRUE);
    fileTip.Create(Handle(), form.Control(List2), instance_);
    AddAboutToSystemMenu(Handle());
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
    w.Destroy();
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

// Asked only about key messages: every message of the control passes here.
bool DropDownOpen(const KeyHandler& handler, HWND control, UINT msg) {
    return handler.id == Combo1 && IsKeyMessage(msg) && SendMessageW(GetParent(control), CB_GETDROPPEDSTATE, 0, 0);
}

LRESULT CALLBACK KeyProc(HWND control, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const auto& handler = *reinterpret_cast<const KeyHandler*>(ref);
    const MSG* asked = msg == WM_GETDLGCODE ? reinterpret_cast<const MSG*>(lp) : nullptr;
    switch (KeyResponseFor(handler.key, msg, wp, asked, DropDownOpen(handler, control, msg))) {
    case KeyResponse::Keep:
        return DefSubclassProc(control, msg, wp, lp) | DLGC_WANTMESSAGE;
    case KeyResponse::Press:
        if (auto* w = RotationWindow::ObjectOf(GetAncestor(control, GA_ROOT))) handler.press(*w);
        return 0;
    case KeyResponse::Swallow:
        return 0;
    case KeyResponse::Pass:
        break;
    }
    return DefSubclassProc(control, msg, wp, lp);
}

WNDCLASSEXW RotationClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kRotationIconId));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kRotationIconId), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    return wc;
}

}  // namespace

// The controls, and the keys they answer beyond their own. A failure is kept
// for the caller; the window then lets go of its object and is not made.
LRESULT RotationWindow::OnCreate() {
    try {
        CreateControls();
    } catch (...) {
        creationFailure_ = std::current_exception();
        Detach();
        return -1;
    }
    for (const KeyHandler& k : kKeys)
        if (NeedsSubclass(k))
            keySubclasses_.push_back(
                platform::SubclassOf(KeyTarget(*this, k.id), KeyProc, 1, reinterpret_cast<DWORD_PTR>(&k)));
    return 0;
}

LRESULT RotationWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_GETMINMAXINFO:
        // At a high DPI on a small screen the window is larger than the
        // screen: it keeps its size and extends right and down.
        win32::AllowBeyondScreen(*reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
    case WM_MEASUREITEM:
        if (wp == Dir1) {  // the only owner-drawn control, measured as it is made
            reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = DirectoryTree::ItemHeight(form.Dpi());
            return TRUE;
        }
        break;
    case WM_COMMAND:
        OnCommand(*this, LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH b = ColourStatic(*this, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp)))
            return reinterpret_cast<LRESULT>(b);
        break;
    case WM_NOTIFY:
        if (fileTip.OnNotify(*reinterpret_cast<NMHDR*>(lp), dir1.Path())) return 0;
        break;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == kAboutCommand) {
            ShowAbout(Handle());
            return 0;
        }
        break;
    case WM_DRAWITEM:
        if (wp == Dir1) {
            dir1.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp), form.Dpi());
            return TRUE;
        }
        break;
    case WM_DROPFILES:
        FilesDropped(*this, reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_VKEYTOITEM:
        return OnListKey(*this, GetDlgCtrlID(reinterpret_cast<HWND>(lp)), LOWORD(wp));
    case WM_DPICHANGED:
        OnDpiChanged(*this, HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
    case WM_CLOSE:
        Command4Click(*this);
        return 0;
    case WM_DESTROY:
        keySubclasses_.clear();  // while the controls are still there
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Handle(), msg, wp, lp);
}

std::unique_ptr<RotationWindow> CreateRotationWindow(HINSTANCE instance, SettingsStore& settings) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    if (!RotationWindow::RegisterOnce(instance, kRotationClass, [&] { return RotationClass(instance); }))
        throw win32::CreationFailure(L"the window class " + std::wstring(kRotationClass), GetLastError());
    auto w = std::make_unique<RotationWindow>(instance, settings);
    // Fixed dialog border, close box, no minimise or maximise button.
    const bool made =
        w->Create(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kRotationClass, kRotationCaption,
                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, instance);
    if (w->creationFailure_) std::rethrow_exception(w->creationFailure_);
    if (!made)
        throw win32::CreationFailure(L"the main window \"" + std::wstring(kRotationCaption) + L"\"", GetLastError());
    const HWND hwnd = w->Handle();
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
