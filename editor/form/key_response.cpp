/*
 * Maps each message of a key-subclassed control to a KeyResponse. WM_GETDLGCODE asking about the
 * key's WM_KEYDOWN keeps that key in the control, and the key's WM_KEYDOWN presses it. For Enter,
 * the '\r' WM_CHAR that follows is swallowed.
 */
#include "editor/form/key_response.h"

namespace zindle {

bool IsKeyMessage(UINT message) { return message == WM_GETDLGCODE || message == WM_KEYDOWN || message == WM_CHAR; }

KeyResponse KeyResponseFor(UINT key, UINT message, WPARAM wParam, const MSG* asked, bool dropDownOpen) {
    if (dropDownOpen || !IsKeyMessage(message)) return KeyResponse::Pass;
    if (message == WM_GETDLGCODE && asked && asked->message == WM_KEYDOWN && asked->wParam == key)
        return KeyResponse::Keep;
    if (message == WM_KEYDOWN && wParam == key) return KeyResponse::Press;
    if (message == WM_CHAR && key == VK_RETURN && wParam == L'\r') return KeyResponse::Swallow;
    return KeyResponse::Pass;
}

}  // namespace zindle
