#pragma once
#include <windows.h>

#include <vector>

#include "editor/form/rotation_ids.h"
#include "editor/win32/form_table.h"

namespace zindle {

class RotationWindow;

// Client area of the main window, in twips.
inline constexpr int kRotationWidth = 9540, kRotationHeight = 6375;

// One control of the main window, and what runs when it reports `event`
// (BN_CLICKED, CBN_SELCHANGE, LBN_DBLCLK); no handler: nothing runs.
struct RotationControl {
    win32::ControlSpec spec;
    WORD event = 0;
    void (*handler)(RotationWindow&) = nullptr;
};

// The main window's controls in tab order.
const std::vector<RotationControl>& RotationControls();
// Their specs alone, for the form.
std::vector<win32::ControlSpec> RotationControlSpecs();

}  // namespace zindle
