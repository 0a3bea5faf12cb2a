#pragma once
// Where qev and its picture go at a given DPI: the design scaled, kept whole
// inside the monitor's work area.
#include <windows.h>

namespace zindle {

// The client size at `dpi`, made smaller with its proportions kept until the
// client area plus `frame` (the border's extra width and height at that DPI)
// fits into `work`.
SIZE SplashClientSize(UINT dpi, SIZE frame, SIZE work);

// Image1's place in a client area of `client`: the design's place, scaled by
// the factor at which the design's client area fits into `client`.
RECT SplashImageRect(SIZE client);

}  // namespace zindle
