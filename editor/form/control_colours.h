#pragma once
// The colours of the window's labels, check box, option buttons and frame:
// button text on the button face, as the system's own dialogs draw them,
// so that they stay readable in every colour scheme (a dark face with
// black window text hid them when drawn in the window-text colour).
#include <windows.h>

#include "editor/win32/form_table.h"

namespace zindle {

// WM_CTLCOLORSTATIC for a control of this kind: sets the DC's colours and
// returns the brush for its background, or nullptr for the system's own
// colours (text boxes shown read-only, say).
HBRUSH ColourStaticControl(HDC dc, win32::ControlKind kind);

}  // namespace zindle
