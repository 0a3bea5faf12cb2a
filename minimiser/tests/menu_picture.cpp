#include "menu_picture.h"

#include <vector>

namespace drowsel_test {
namespace {

struct ScreenDc {
  HDC dc = GetDC(nullptr);
  ~ScreenDc() { ReleaseDC(nullptr, dc); }
};
struct MemoryDc {
  HDC dc;
  explicit MemoryDc(HDC like) : dc(CreateCompatibleDC(like)) {}
  ~MemoryDc() { DeleteDC(dc); }
};
struct Bitmap {
  HBITMAP bitmap;
  Bitmap(HDC like, int width, int height) : bitmap(CreateCompatibleBitmap(like, width, height)) {}
  ~Bitmap() { DeleteObject(bitmap); }
};

// Rows of 0x00RRGGBB pixels of a screen rectangle.
std::vector<COLORREF> CaptureScreen(const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  ScreenDc screen;
  MemoryDc memory(screen.dc);
  Bitmap bitmap(screen.dc, width, height);
  const HGDIOBJ old = SelectObject(memory.dc, bitmap.bitmap);
  const BOOL copied = BitBlt(memory.dc, 0, 0, width, height, screen.dc, r.left, r.top, SRCCOPY);
  SelectObject(memory.dc, old);
  if (!copied) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * height);
  if (GetDIBits(memory.dc, bitmap.bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != height) return {};
  return pixels;
}

COLORREF AsDibPixel(COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); }

}  // namespace

std::string MenuEntryKinds(HWND menuWindow) {
  RECT r{};
  GetWindowRect(menuWindow, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 8 || height <= 8) return {};
  const std::vector<COLORREF> pixels = CaptureScreen(r);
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
    if (marked * 10 >= (width - 6) * 8) row = 'S';
    else if (marked > 0) row = enabled ? 'E' : 'G';
    if (row != 0 && band == 0) kinds += row;
    else if (row == 'E' && band == 'G') kinds.back() = 'E';  // an enabled letter below a greyed-looking row
    band = row;
  }
  return kinds;
}

}  // namespace drowsel_test
