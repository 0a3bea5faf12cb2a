// The splash window and its picture, in this process (under Wine with a display).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "editor/splash/picture.h"
#include "editor/splash/qev.h"
#include "editor/splash/qev_form.h"
#include "editor/win32/form_table.h"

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
    HWND qev = ShowSplash(Self(), {nullptr, [&] { ++closed; }});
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

TEST(Qev, FollowsAMoveToAMonitorOfTwiceTheDpi) {
    HWND qev = ShowSplash(Self(), {});
    ASSERT_NE(qev, nullptr);
    RECT suggested{10, 20, 10 + 900, 20 + 330};  // kept within the test screen
    SendMessageW(qev, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    RECT window{};
    GetWindowRect(qev, &window);
    EXPECT_TRUE(EqualRect(&window, &suggested));
    RECT image{};
    GetWindowRect(GetDlgItem(qev, kQevImage1), &image);
    MapWindowPoints(nullptr, qev, reinterpret_cast<POINT*>(&image), 2);
    EXPECT_EQ(image.left, 16);  // 120 twips at 192 DPI
    EXPECT_EQ(image.top, 16);
    EXPECT_EQ(image.right - image.left, 751);  // the picture is not stretched
    EXPECT_EQ(image.bottom - image.top, 127);
    DestroyWindow(qev);
}

TEST(Qev, TicksOnceAfterTwoAndAHalfSecondsWithTheSplashGone) {
    int ticks = 0, closed = 0;
    bool splashGoneAtTick = false;
    HWND qev = nullptr;
    const auto start = Clock::now();
    auto tickedAt = start;
    qev = ShowSplash(Self(), {[&] {
                                  ++ticks;
                                  tickedAt = Clock::now();
                                  splashGoneAtTick = !IsWindow(qev);
                              },
                              [&] { ++closed; }});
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
    HWND qev = ShowSplash(Self(), {[&] { ++ticks; }, [&] { ++closed; }});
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
