#pragma once
// What a control subclassed for one key does with each message it gets,
// decided away from the subclass procedure.
#include <windows.h>

namespace zindle {

enum class KeyResponse {
    Pass,     // the control's own handling
    Keep,     // the dialog keys ask about the key: it stays with the control
    Press,    // the key went down: its handler runs
    Swallow,  // the character that follows Enter, which would only beep in an edit field
};

// `key` is the control's key; `asked` the message the dialog keys ask about
// (WM_GETDLGCODE's lParam, may be null); `dropDownOpen` whether the control's
// drop-down list is open, which then takes Enter itself, to close.
KeyResponse KeyResponseFor(UINT key, UINT message, WPARAM wParam, const MSG* asked, bool dropDownOpen);

// The messages KeyResponseFor looks at; every other message of the control passes.
bool IsKeyMessage(UINT message);

}  // namespace zindle
