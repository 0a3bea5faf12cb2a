/*
 * Turns the design's twip sizes into pixels: SplashClientSize shrinks the client area, keeping its
 * proportions, until it fits the work area, and SplashImageRect places Image1 by one factor for
 * any client size.
 */
#include "editor/splash/qev_layout.h"

#include <algorithm>

#include "editor/splash/qev_form.h"
#include "editor/win32/form_table.h"

namespace zindle {

SIZE SplashClientSize(UINT dpi, SIZE frame, SIZE work) {
    const int w = win32::TwipsToPixels(kQevForm.clientWidth, dpi), h = win32::TwipsToPixels(kQevForm.clientHeight, dpi);
    // The floor of 1 keeps the returned sides positive even when the frame alone fills the work
    // area.
    const int roomW = std::max(1L, work.cx - frame.cx), roomH = std::max(1L, work.cy - frame.cy);
    if (w <= roomW && h <= roomH) return {w, h};
    // The narrower room decides; the other side follows the design's proportions.
    if (static_cast<long long>(roomW) * h <= static_cast<long long>(roomH) * w)
        return {roomW, std::max(1, MulDiv(roomW, h, w))};
    // Example: 769x143 into room 1000x100 gives height deciding, MulDiv(100, 769, 143) = 538 by
    // 100.
    return {std::max(1, MulDiv(roomH, w, h)), roomH};
}

RECT SplashImageRect(SIZE client) {
    const auto& image = kQevForm.image1;
    const int designW = win32::TwipsToPixels(kQevForm.clientWidth, 96),
              designH = win32::TwipsToPixels(kQevForm.clientHeight, 96);
    // The factor is client / design; the smaller of the two keeps the picture whole.
    int num = client.cx, den = designW;
    // Comparing cross products in long long compares aspect ratios without division; a client of
    // 769x400 keeps the width's factor, so Image1 stays 751 wide.
    if (static_cast<long long>(client.cy) * designW < static_cast<long long>(client.cx) * designH) {
        num = client.cy;
        den = designH;
    }
    // Working from 96-DPI pixels means a client of 769x143 gives Image1 at exactly 8,8 and
    // 751x127.
    auto scale = [&](int twips) { return MulDiv(win32::TwipsToPixels(twips, 96), num, den); };
    const int left = scale(image.left), top = scale(image.top);
    return {left, top, left + std::max(1, scale(image.width)), top + std::max(1, scale(image.height))};
}

}  // namespace zindle
