// The splash window and its picture, in this process (under Wine with a display).
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/splash/picture.h"
#include "editor/splash/qev.h"
#include "editor/splash/qev_form.h"
#include "editor/splash/qev_layout.h"
#include "editor/win32/form_table.h"
#include "tests/support/program_under_test.h"

namespace zindle {
namespace {

using Clock = std::chrono::steady_clock;

// Runs this thread's messages until `done` holds; false when the deadline passes first.
bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(60)) {
    const auto end = Clock::now() + deadline;
    while (!done()) {
        if (Clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

bool sentinelFired = false;
void CALLBACK SentinelFired(HWND, UINT, UINT_PTR, DWORD) { sentinelFired = true; }

// Runs messages until a timer set now, half a second longer than Timer1's
// interval, has expired: by then a live Timer1 would have ticked.
bool PumpPastTimer1() {
    sentinelFired = false;
    UINT_PTR sentinel = SetTimer(nullptr, 0, kQevForm.timer1Interval + 500, SentinelFired);
    bool fired = PumpUntil([] { return sentinelFired; });
    KillTimer(nullptr, sentinel);
    return fired;
}

HINSTANCE Self() { return GetModuleHandleW(nullptr); }

TEST(SplashPicture, IsABaselineJpegOf751x127InColour) {
    ResourceBytes bytes = FindResourceBytes(Self(), kQevForm.image1.resource);
    ASSERT_GT(bytes.size, 4u);
    const auto* b = static_cast<const unsigned char*>(bytes.data);
    EXPECT_TRUE(b[0] == 0xFF && b[1] == 0xD8) << "not a JPEG";
    // The first start-of-frame marker says baseline (C0), not progressive (C2).
    unsigned frameMarker = 0;
    for (std::size_t i = 2; i + 1 < bytes.size && !frameMarker; ++i)
        if (b[i] == 0xFF && b[i + 1] >= 0xC0 && b[i + 1] <= 0xCF && b[i + 1] != 0xC4 && b[i + 1] != 0xC8 &&
            b[i + 1] != 0xCC)
            frameMarker = b[i + 1];
    EXPECT_EQ(frameMarker, 0xC0u);

    Picture picture = DecodePicture(bytes.data, bytes.size);
    EXPECT_EQ(picture.width, 751);
    EXPECT_EQ(picture.height, 127);

    DIBSECTION dib{};
    ASSERT_EQ(GetObjectW(picture.bitmap.get(), sizeof dib, &dib), static_cast<int>(sizeof dib));
    const auto* bits = static_cast<const unsigned char*>(dib.dsBm.bmBits);
    const int stride = dib.dsBm.bmWidthBytes;
    // Decoders differ a little in how they smooth colour; 20 still tells gold
    // from blue. Points of the design whose colours tell the channels apart: the dark blue
    // ground, the gold rule and the white lettering.
    struct Sample {
        int x, y, r, g, b;
    };
    for (const Sample& s : {Sample{5, 5, 29, 42, 58}, Sample{300, 113, 200, 156, 61}, Sample{154, 35, 243, 248, 254}}) {
        const unsigned char* p = bits + s.y * stride + s.x * 3;  // top-down rows of B, G, R
        EXPECT_NEAR(p[2], s.r, 20) << "red at " << s.x << "," << s.y;
        EXPECT_NEAR(p[1], s.g, 20) << "green at " << s.x << "," << s.y;
        EXPECT_NEAR(p[0], s.b, 20) << "blue at " << s.x << "," << s.y;
    }
}

TEST(SplashPicture, BytesThatAreNotAPictureAreRefused) {
    const char junk[] = "this is not a picture at all";
    EXPECT_THROW(DecodePicture(junk, sizeof junk), PictureFailure);
    EXPECT_THROW(FindResourceBytes(Self(), L"NO_SUCH_PICTURE"), PictureFailure);
}

TEST(Qev, LooksAsDesigned) {
    int closed = 0;
    const auto splash = ShowSplash(Self(), {nullptr, [&] { ++closed; }});
    HWND qev = splash->Handle();
    ASSERT_NE(qev, nullptr);

    wchar_t caption[64] = {};
    GetWindowTextW(qev, caption, 64);
    EXPECT_STREQ(caption, L"={QEV}=");
    EXPECT_TRUE(IsWindowVisible(qev));

    const LONG_PTR style = GetWindowLongPtrW(qev, GWL_STYLE);
    for (LONG_PTR bit : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CAPTION})
        EXPECT_EQ(style & bit, bit) << std::hex << bit;

    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(qev, GCLP_HBRBACKGROUND)), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(0, 0, 0));

    const UINT dpi = win32::WindowDpi(qev);
    RECT client{};
    GetClientRect(qev, &client);
    EXPECT_EQ(client.right, win32::TwipsToPixels(11535, dpi));
    EXPECT_EQ(client.bottom, win32::TwipsToPixels(2145, dpi));

    // Centred on the work area, to the pixel (odd leftovers round down).
    RECT window{}, work{};
    GetWindowRect(qev, &window);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(qev, MONITOR_DEFAULTTOPRIMARY), &mi);
    work = mi.rcWork;
    EXPECT_LE(std::abs((window.left - work.left) - (work.right - window.right)), 1);
    EXPECT_LE(std::abs((window.top - work.top) - (work.bottom - window.bottom)), 1);

    // Image1 at 120, 120 twips, the picture at its own size.
    HWND image1 = GetDlgItem(qev, kQevImage1);
    ASSERT_NE(image1, nullptr);
    RECT image{};
    GetWindowRect(image1, &image);
    MapWindowPoints(nullptr, qev, reinterpret_cast<POINT*>(&image), 2);
    EXPECT_EQ(image.left, win32::TwipsToPixels(120, dpi));
    EXPECT_EQ(image.top, win32::TwipsToPixels(120, dpi));
    EXPECT_EQ(image.right - image.left, 751);
    EXPECT_EQ(image.bottom - image.top, 127);
    BITMAP shown{};
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(image1, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    GetObjectW(bitmap, sizeof shown, &shown);
    EXPECT_EQ(shown.bmWidth, 751);
    EXPECT_EQ(shown.bmHeight, 127);

    DestroyWindow(qev);
    EXPECT_EQ(closed, 1);
}

TEST(QevLayout, WholeWindowInsideTheWorkAreaWithTheDesignsProportions) {
    const SIZE work{1024, 768};
    for (UINT dpi = 96; dpi <= 192; dpi += 24) {
        SCOPED_TRACE(dpi);
        const SIZE frame{win32::ScaleFrom96(16, dpi), win32::ScaleFrom96(39, dpi)};
        SIZE client = SplashClientSize(dpi, frame, work);
        EXPECT_LE(client.cx + frame.cx, work.cx);
        EXPECT_LE(client.cy + frame.cy, work.cy);
        // 769 x 143 as designed, or shrunk: the width decides at 144 DPI and over.
        EXPECT_NEAR(client.cx * 143.0 / 769.0, client.cy, 1.0);
        if (win32::TwipsToPixels(11535, dpi) + frame.cx <= work.cx)
            EXPECT_EQ(client.cx, win32::TwipsToPixels(11535, dpi));
        else
            EXPECT_EQ(client.cx + frame.cx, work.cx);

        // The picture scales with the client area, at the design's place, by
        // the factor that keeps it whole.
        RECT image = SplashImageRect(client);
        const double factor = std::min(client.cx / 769.0, client.cy / 143.0);
        EXPECT_NEAR(image.right - image.left, 751 * factor, 1.0);
        EXPECT_NEAR(image.bottom - image.top, 127 * factor, 1.0);
        EXPECT_NEAR(image.left, 8 * factor, 1.0);
        EXPECT_LE(image.right, client.cx);
        EXPECT_LE(image.bottom, client.cy);
    }
    // At the design's own size the picture is at its own size too.
    RECT image = SplashImageRect({769, 143});
    EXPECT_EQ(image.left, 8);
    EXPECT_EQ(image.top, 8);
    EXPECT_EQ(image.right - image.left, 751);
    EXPECT_EQ(image.bottom - image.top, 127);
    // A client area taller than the design's proportions: the width decides.
    image = SplashImageRect({769, 400});
    EXPECT_EQ(image.right - image.left, 751);
}

// The window moved to a monitor of 144 and of 192 DPI, on the 1024 x 768 test
// screen: the whole window stays inside the work area, and the picture, read
// back from the painted window, fills its scaled place.
TEST(Qev, AtHigherDpiFitsTheScreenAndScalesThePicture) {
    ResourceBytes bytes = FindResourceBytes(Self(), kQevForm.image1.resource);
    Picture original = DecodePicture(bytes.data, bytes.size);
    for (UINT dpi : {144u, 192u}) {
        SCOPED_TRACE(dpi);
        const auto splash = ShowSplash(Self(), {});
        HWND qev = splash->Handle();
        ASSERT_NE(qev, nullptr);
        // What Windows would suggest: the window at the new DPI's size, too wide for the screen.
        RECT suggested{10, 20, 10 + win32::TwipsToPixels(11535, dpi) + 30, 20 + win32::TwipsToPixels(2145, dpi) + 60};
        SendMessageW(qev, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

        RECT window{}, work{};
        GetWindowRect(qev, &window);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(window.left, work.left);
        EXPECT_GE(window.top, work.top);
        EXPECT_LE(window.right, work.right);
        EXPECT_LE(window.bottom, work.bottom);
        EXPECT_GT(window.right - window.left, 769 + 16) << "larger than at 96 DPI";

        RECT client{};
        GetClientRect(qev, &client);
        RECT place = SplashImageRect({client.right, client.bottom});
        HWND image1 = GetDlgItem(qev, kQevImage1);
        RECT image{};
        GetWindowRect(image1, &image);
        MapWindowPoints(nullptr, qev, reinterpret_cast<POINT*>(&image), 2);
        EXPECT_TRUE(EqualRect(&image, &place));
        BITMAP shown{};
        GetObjectW(reinterpret_cast<HBITMAP>(SendMessageW(image1, STM_GETIMAGE, IMAGE_BITMAP, 0)), sizeof shown,
                   &shown);
        EXPECT_EQ(shown.bmWidth, place.right - place.left);
        EXPECT_EQ(shown.bmHeight, place.bottom - place.top);

        // On the screen: points of the design at their scaled places, the
        // last ones near the picture's right and bottom edges.
        RedrawWindow(qev, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const int w = place.right - place.left, h = place.bottom - place.top;
        DIBSECTION dib{};
        GetObjectW(original.bitmap.get(), sizeof dib, &dib);
        const auto* bits = static_cast<const unsigned char*>(dib.dsBm.bmBits);
        const POINT points[] = {{5, 5}, {300, 113}, {50, 72}, {745, 64}, {400, 122}};  // ground, gold rule, lettering
        std::vector<DWORD> shot;
        std::string mismatch;
        // Read from the window as painted; again until it matches, as painting may lag.
        PumpUntil(
            [&] {
                shot = test::PaintedPixels(w, h, [&](HDC mem, HDC, DWORD*) {
                    const auto dc = platform::WindowDcOf(qev);
                    return BitBlt(mem, 0, 0, w, h, dc.get(), place.left, place.top, SRCCOPY) != FALSE;
                });
                if (shot.size() != static_cast<size_t>(w) * h) return false;
                mismatch.clear();
                for (POINT p : points) {
                    const unsigned char* want = bits + p.y * dib.dsBm.bmWidthBytes + p.x * 3;
                    DWORD got = shot[static_cast<size_t>(MulDiv(p.y, h, 127)) * w + MulDiv(p.x, w, 751)];
                    int r = (got >> 16) & 255, g = (got >> 8) & 255, b = got & 255;
                    if (std::abs(r - want[2]) > 40 || std::abs(g - want[1]) > 40 || std::abs(b - want[0]) > 40)
                        mismatch += " at " + std::to_string(p.x) + "," + std::to_string(p.y) + ": " +
                                    std::to_string(r) + "/" + std::to_string(g) + "/" + std::to_string(b) + " for " +
                                    std::to_string(want[2]) + "/" + std::to_string(want[1]) + "/" +
                                    std::to_string(want[0]);
                }
                return mismatch.empty();
            },
            std::chrono::seconds(20));
        EXPECT_EQ(mismatch, "");
        DestroyWindow(qev);
    }
}

TEST(Qev, TicksOnceAfterTwoAndAHalfSecondsWithTheSplashGone) {
    int ticks = 0, closed = 0;
    bool splashGoneAtTick = false;
    HWND qev = nullptr;
    const auto start = Clock::now();
    auto tickedAt = start;
    const auto splash = ShowSplash(Self(), {[&] {
                                                ++ticks;
                                                tickedAt = Clock::now();
                                                splashGoneAtTick = !IsWindow(qev);
                                            },
                                            [&] { ++closed; }});
    qev = splash->Handle();
    ASSERT_NE(qev, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return ticks > 0; })) << "Timer1 never ticked";

    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(tickedAt - start).count(), 2500);
    EXPECT_TRUE(splashGoneAtTick);
    EXPECT_EQ(closed, 0);  // the hand-over is not a close

    // A timer set now expires after any tick the splash could still owe.
    ASSERT_TRUE(PumpPastTimer1());
    EXPECT_EQ(ticks, 1);
}

TEST(Qev, ClosedBeforeTheTickNeverHandsOver) {
    int ticks = 0, closed = 0;
    const auto splash = ShowSplash(Self(), {[&] { ++ticks; }, [&] { ++closed; }});
    HWND qev = splash->Handle();
    ASSERT_NE(qev, nullptr);
    PostMessageW(qev, WM_CLOSE, 0, 0);  // as the close box does
    ASSERT_TRUE(PumpUntil([&] { return closed > 0; }));
    EXPECT_FALSE(IsWindow(qev));

    ASSERT_TRUE(PumpPastTimer1());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace zindle
