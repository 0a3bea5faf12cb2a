#pragma once
// The question the window asks at WRITE Config when maps are missing: the
// missing maps grouped by reason and the unreadable packages grouped by the
// reader's reason, a few short lines each, so that the box fits the screen
// at any DPI whatever the number of maps.
#include <string>

#include "rotation/packages/map_check.h"

namespace zindle {

// UTF-8, CR LF between lines.
std::string MissingMapsBoxText(const MapCheckReport& report);

}  // namespace zindle
