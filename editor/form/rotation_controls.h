#pragma once
#include <vector>

#include "editor/form/rotation_ids.h"
#include "editor/win32/form_table.h"

namespace zindle {

// Client area of the main window, in twips.
inline constexpr int kRotationWidth = 9540, kRotationHeight = 6375;

// The main window's controls in tab order.
const std::vector<win32::ControlSpec>& RotationControls();

}  // namespace zindle
