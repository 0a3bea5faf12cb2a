#include "editor/win32/input_box.h"

#include <vector>

#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"
#include "editor/win32/text.h"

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

struct InputBoxState {
    std::wstring caption, prompt, initial, answer;
    std::wstring failure;  // why the box could not be built
    Form form;
};

INT_PTR CALLBACK InputBoxProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<InputBoxState*>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SetWindowTextW(dlg, state->caption.c_str());
        try {
            state->form.Create(dlg, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dlg, GWLP_HINSTANCE)),
                               InputBoxTable());
        } catch (const CreationFailure& f) {
            state->failure = f.Text();
            EndDialog(dlg, IDABORT);
            return TRUE;
        }
        SetWindowTextW(state->form.Control(kInputBoxPrompt), state->prompt.c_str());
        SetWindowTextW(state->form.Control(kInputBoxText), state->initial.c_str());
        SetClientSizeTwips(dlg, kClientWidth, kClientHeight);
        CentreOnScreen(dlg);
        SetFocus(state->form.Control(kInputBoxText));
        return FALSE;  // focus set here
    }
    case WM_DPICHANGED: {
        state->form.Layout(HIWORD(wp));
        MoveToSuggestedRect(dlg, *reinterpret_cast<const RECT*>(lp));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            state->answer = WindowTextW(state->form.Control(kInputBoxText));
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            state->answer.clear();
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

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
    InputBoxState state;
    state.caption = Widen(caption);
    state.prompt = Widen(prompt);
    state.initial = Widen(initial);
    std::vector<WORD> tpl = EmptyDialogTemplate();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INT_PTR r = DialogBoxIndirectParamW(instance, reinterpret_cast<DLGTEMPLATE*>(tpl.data()), owner,
                                        InputBoxProc, reinterpret_cast<LPARAM>(&state));
    if (r == -1) state.failure = CreationFailure(L"the input box", GetLastError()).Text();
    // A box that could not be shown is no answer: nothing is written.
    if (!state.failure.empty()) ShowMessage(owner, state.failure, state.caption, MB_ICONSTOP);
    if (r != IDOK) return std::nullopt;
    return Narrow(state.answer);
}

}  // namespace zindle::win32
