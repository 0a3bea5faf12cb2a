#include "editor/splash/qev.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "editor/splash/picture.h"
#include "editor/splash/qev_form.h"
#include "editor/splash/qev_layout.h"
#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"

namespace zindle {
namespace {

constexpr UINT_PTR kQevTimer1 = 1;

// The bitmap that shows the picture at width x height: the picture itself at
// its own size, the scaled copy made before, or a new copy left in `fresh`;
// the picture at its own size when it cannot be scaled.
HBITMAP BitmapAtSize(const Picture& picture, const Picture& scaled, int width, int height, Picture& fresh) {
    if (width == picture.width && height == picture.height) return picture.bitmap.get();
    if (width == scaled.width && height == scaled.height) return scaled.bitmap.get();
    try {
        fresh = ScalePicture(picture, width, height);
        return fresh.bitmap.get();
    } catch (const PictureFailure& failure) {
        OutputDebugStringA(failure.what());
        return picture.bitmap.get();
    }
}

// The window's size at `dpi`: the design's client area, made smaller where
// needed so that the whole window fits the work area (given back in `work`)
// of the monitor that holds most of `place`.
SIZE FittedWindowSize(HWND w, UINT dpi, const RECT& place, RECT& work) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &mi);
    work = mi.rcWork;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)),
                exStyle = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    SIZE extra{frame.right - frame.left, frame.bottom - frame.top};
    SIZE client = SplashClientSize(dpi, extra, {work.right - work.left, work.bottom - work.top});
    return {client.cx + extra.cx, client.cy + extra.cy};
}

// Sized for its DPI and centred on its monitor's work area.
void FitAndCentre(HWND w) {
    RECT at, work;
    GetWindowRect(w, &at);
    SIZE size = FittedWindowSize(w, win32::WindowDpi(w), at, work);
    SetWindowPos(w, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    win32::CentreOnScreen(w);
}

// Moved to a monitor of another DPI: where Windows suggests, at the size for
// that DPI, moved back inside the monitor's work area where it sticks out.
// Image1 follows at WM_SIZE.
void QevDpiChanged(HWND w, UINT dpi, const RECT& suggested) {
    RECT work;
    SIZE size = FittedWindowSize(w, dpi, suggested, work);
    int x = std::max<int>(work.left, std::min<int>(suggested.left, work.right - size.cx));
    int y = std::max<int>(work.top, std::min<int>(suggested.top, work.bottom - size.cy));
    SetWindowPos(w, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The class brush lives as long as the class, that is until the program ends.
HBRUSH QevBackground() {
    static const platform::UniqueBrush background(CreateSolidBrush(kQevForm.background));
    if (!background) throw win32::CreationFailure(L"the splash window's background", GetLastError());
    return background.get();
}

}  // namespace

LRESULT Qev::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_TIMER:
        if (wParam != kQevTimer1) break;
        OnTimer1();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) PlaceImage1();
        return 0;
    case WM_DPICHANGED:
        QevDpiChanged(Handle(), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        // The children are gone by now, so the pictures can go too.
        picture_ = {};
        scaled_ = {};
        break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

// qev Load: Image1 and the picture in it, then Timer1 starts. Without its
// control the window is not made.
LRESULT Qev::OnCreate() {
    const HWND w = Handle();
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(w, GWLP_HINSTANCE));
    if (!CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 1, 1, w,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kQevImage1)), module, nullptr)) {
        failure_.emplace(L"the splash picture's control Image1", GetLastError());
        return -1;
    }
    try {
        ResourceBytes bytes = FindResourceBytes(module, kQevForm.image1.resource);
        picture_ = DecodePicture(bytes.data, bytes.size);
    } catch (const PictureFailure& failure) {
        // A splash without its picture still leads to the main window.
        OutputDebugStringA(failure.what());
    }
    PlaceImage1();
    SetTimer(w, kQevTimer1, kQevForm.timer1Interval, nullptr);
    return 0;
}

// Timer1 Timer: unload qev (which takes Timer1 with it), then hand over.
void Qev::OnTimer1() {
    KillTimer(Handle(), kQevTimer1);
    events_.onClosed = nullptr;  // this destruction is the hand-over, not an early close
    std::function<void()> onTick = std::move(events_.onTick);
    Destroy();
    if (onTick) onTick();
}

// Closed before the tick (the tick clears onClosed first).
void Qev::OnDestroy() {
    if (shown_ && events_.onClosed) events_.onClosed();
}

// Image1 at the design's place scaled to the client area, showing the
// picture at that size.
void Qev::PlaceImage1() {
    const HWND w = Handle();
    HWND image1 = GetDlgItem(w, kQevImage1);
    if (!image1) return;
    RECT client;
    GetClientRect(w, &client);
    RECT r = SplashImageRect({client.right, client.bottom});
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (picture_.bitmap) {
        Picture fresh;
        HBITMAP shown = BitmapAtSize(picture_, scaled_, width, height, fresh);
        if (reinterpret_cast<HBITMAP>(SendMessageW(image1, STM_GETIMAGE, IMAGE_BITMAP, 0)) != shown)
            SendMessageW(image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
        // The bitmap shown before goes only once the control has let go of it.
        if (fresh.bitmap) scaled_ = std::move(fresh);
    }
    // After the picture: the control sizes itself to a new bitmap.
    SetWindowPos(image1, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::unique_ptr<Qev> ShowSplash(HINSTANCE instance, QevEvents events) {
    const bool registered = Qev::RegisterOnce(instance, kQevClass, [] {
        WNDCLASSEXW wc{};
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = QevBackground();
        return wc;
    });
    if (!registered) throw win32::CreationFailure(L"the window class " + std::wstring(kQevClass), GetLastError());
    auto qev = std::make_unique<Qev>(std::move(events));
    if (!qev->Create(0, kQevClass, kQevForm.caption, kQevForm.style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, instance)) {
        if (qev->failure_) throw *qev->failure_;
        throw win32::CreationFailure(L"the splash window", GetLastError());
    }
    qev->shown_ = true;
    FitAndCentre(qev->Handle());
    ShowWindow(qev->Handle(), SW_SHOWNORMAL);
    UpdateWindow(qev->Handle());
    return qev;
}

}  // namespace zindle
