/*
 * Turns a screenshot of a popup menu window into one letter per band of non-background pixel rows,
 * so a test can tell enabled, greyed and separator entries apart without querying the menu. Each
 * row inside a three-pixel frame is classified by how many pixels differ from the menu colour and
 * whether any equals the menu text colour. Touching classified rows form one band.
 */
#include "menu_picture.h"

#include "tests/support/program_under_test.h"

#include <vector>

namespace drowsel_test {
namespace {

// Swaps red and blue so the system colours can be compared with the captured pixels, whose top
// byte is masked off before each comparison.
COLORREF AsDibPixel(COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); }

}  // namespace

std::string MenuEntryKinds(HWND menuWindow) {
    RECT r{};
    GetWindowRect(menuWindow, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 8 || height <= 8) return {};
    const std::vector<DWORD> pixels = zindle::test::CaptureScreen(r);
    if (pixels.empty()) return {};
    const COLORREF background = AsDibPixel(GetSysColor(COLOR_MENU));
    const COLORREF enabledText = AsDibPixel(GetSysColor(COLOR_MENUTEXT));

    std::string kinds;
    char band = 0;  // kind of the band being read, 0 between bands
    // Skip the frame: a few pixels on each side.
    for (int y = 3; y < height - 3; ++y) {
        int marked = 0;
        bool enabled = false;
        for (int x = 3; x < width - 3; ++x) {
            const COLORREF p = pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
            if (p == background) continue;
            ++marked;
            if (p == enabledText) enabled = true;
        }
        char row = 0;
        // A row at least 80% covered is a separator: with an inner width of 100, 80 marked pixels
        // are enough.
        if (marked * 10 >= (width - 6) * 8)
            row = 'S';
        else if (marked > 0)
            row = enabled ? 'E' : 'G';
        // Only a blank row followed by a marked one starts a new letter. Later rows of the same
        // band change the letter only when an enabled row follows a greyed one.
        if (row != 0 && band == 0)
            kinds += row;
        else if (row == 'E' && band == 'G')
            kinds.back() = 'E';  // an enabled letter below a greyed-looking row
        band = row;
    }
    return kinds;
}

}  // namespace drowsel_test
