#include "editor/win32/input_box.h"

#include <vector>

#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"
#include "editor/win32/text.h"
#include "platform/window_base.h"

namespace zindle::win32 {

namespace {

const std::vector<ControlSpec>& InputBoxTable() {
    static const std::vector<ControlSpec> table = {
        {kInputBoxPrompt, "Prompt", ControlKind::Label, L"", 120, 120, 4500, 1080, {}},
        {IDOK, "OK", ControlKind::Button, L"OK", 4800, 120, 1095, 375, {}, BS_DEFPUSHBUTTON},
        {IDCANCEL, "Cancel", ControlKind::Button, L"Cancel", 4800, 600, 1095, 375, {}},
        {kInputBoxText, "Text", ControlKind::TextBox, L"", 120, 1320, 5775, 315, {}},
    };
    return table;
}

constexpr int kClientWidth = 6015, kClientHeight = 1800;

// The box while it is up. A dialog: the dialog manager runs it modally and
// destroys it at EndDialog, before InputBox returns.
class InputBoxWindow : public platform::WindowBase<InputBoxWindow> {
public:
    InputBoxWindow(const std::string& caption, const std::string& prompt, const std::string& initial)
        : caption(Widen(caption)), prompt(Widen(prompt)), initial(Widen(initial)) {}

    std::wstring caption, prompt, initial, answer;
    std::wstring failure;  // why the box could not be built

private:
    friend class platform::WindowBase<InputBoxWindow>;

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
        switch (msg) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_DPICHANGED:
            form_.Layout(HIWORD(wp));
            MoveToSuggestedRect(Handle(), *reinterpret_cast<const RECT*>(lp));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL) break;
            End(LOWORD(wp));
            return TRUE;
        }
        return FALSE;
    }

    INT_PTR OnInitDialog() {
        const HWND dlg = Handle();
        SetWindowTextW(dlg, caption.c_str());
        try {
            form_.Create(dlg, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dlg, GWLP_HINSTANCE)), InputBoxTable());
        } catch (const CreationFailure& f) {
            failure = f.Text();
            EndDialog(dlg, IDABORT);
            return TRUE;
        }
        SetWindowTextW(form_.Control(kInputBoxPrompt), prompt.c_str());
        SetWindowTextW(form_.Control(kInputBoxText), initial.c_str());
        SetClientSizeTwips(dlg, kClientWidth, kClientHeight);
        CentreOnScreen(dlg);
        SetFocus(form_.Control(kInputBoxText));
        return FALSE;  // focus set here
    }

    // OK keeps the typed text, Cancel (Escape, the close box) none.
    void End(int button) {
        answer = button == IDOK ? WindowTextW(form_.Control(kInputBoxText)) : std::wstring();
        EndDialog(Handle(), button);
    }

    Form form_;
};

// An in-memory dialog template without controls: the controls come from the table.
std::vector<WORD> EmptyDialogTemplate() {
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    auto* d = reinterpret_cast<DLGTEMPLATE*>(t.data());
    d->style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    d->cdit = 0;
    d->cx = 200;
    d->cy = 60;
    // Menu, class and title follow as empty entries (the zeros already there).
    return t;
}

}  // namespace

std::optional<std::string> InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                                    const std::string& initial) {
    InputBoxWindow box(caption, prompt, initial);
    std::vector<WORD> tpl = EmptyDialogTemplate();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INT_PTR r = DialogBoxIndirectParamW(instance, reinterpret_cast<DLGTEMPLATE*>(tpl.data()), owner,
                                        InputBoxWindow::DialogProcedure, box.CreationData());
    if (r == -1) box.failure = CreationFailure(L"the input box", GetLastError()).Text();
    // A box that could not be shown is no answer: nothing is written.
    if (!box.failure.empty()) ShowMessage(owner, box.failure, box.caption, MB_ICONSTOP);
    if (r != IDOK) return std::nullopt;
    return Narrow(box.answer);
}

}  // namespace zindle::win32
