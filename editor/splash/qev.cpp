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

struct Qev {
    QevEvents events;
    Picture picture;  // as decoded
    Picture scaled;   // what Image1 shows when the picture is not at its own size
    bool ownedByWindow = false;  // set once creation has succeeded
};

Qev* StateOf(HWND w) { return reinterpret_cast<Qev*>(GetWindowLongPtrW(w, GWLP_USERDATA)); }

// The bitmap that shows the picture at width x height: the picture itself at
// its own size, the scaled copy made before, or a new copy left in `fresh`;
// the picture at its own size when it cannot be scaled.
HBITMAP BitmapAtSize(const Qev& qev, int width, int height, Picture& fresh) {
    if (width == qev.picture.width && height == qev.picture.height) return qev.picture.bitmap.get();
    if (width == qev.scaled.width && height == qev.scaled.height) return qev.scaled.bitmap.get();
    try {
        fresh = ScalePicture(qev.picture, width, height);
        return fresh.bitmap.get();
    } catch (const PictureFailure& failure) {
        OutputDebugStringA(failure.what());
        return qev.picture.bitmap.get();
    }
}

// Image1 at the design's place scaled to the client area, showing the
// picture at that size.
void PlaceImage1(HWND w, Qev& qev) {
    HWND image1 = GetDlgItem(w, kQevImage1);
    if (!image1) return;
    RECT client;
    GetClientRect(w, &client);
    RECT r = SplashImageRect({client.right, client.bottom});
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (qev.picture.bitmap) {
        Picture fresh;
        HBITMAP shown = BitmapAtSize(qev, width, height, fresh);
        if (reinterpret_cast<HBITMAP>(SendMessageW(image1, STM_GETIMAGE, IMAGE_BITMAP, 0)) != shown)
            SendMessageW(image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
        // The bitmap shown before goes only once the control has let go of it.
        if (fresh.bitmap) qev.scaled = std::move(fresh);
    }
    // After the picture: the control sizes itself to a new bitmap.
    SetWindowPos(image1, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// qev Load: the picture into Image1, then Timer1 starts.
void LoadQev(HWND w, Qev& qev) {
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(w, GWLP_HINSTANCE));
    CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 1, 1, w,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kQevImage1)), module, nullptr);
    try {
        ResourceBytes bytes = FindResourceBytes(module, kQevForm.image1.resource);
        qev.picture = DecodePicture(bytes.data, bytes.size);
    } catch (const PictureFailure& failure) {
        // A splash without its picture still leads to the main window.
        OutputDebugStringA(failure.what());
    }
    PlaceImage1(w, qev);
    SetTimer(w, kQevTimer1, kQevForm.timer1Interval, nullptr);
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

// Timer1 Timer: unload qev (which takes Timer1 with it), then hand over.
void Timer1Timer(HWND w, Qev& qev) {
    KillTimer(w, kQevTimer1);
    qev.events.onClosed = nullptr;  // this destruction is the hand-over, not an early close
    std::function<void()> onTick = std::move(qev.events.onTick);
    DestroyWindow(w);  // frees `qev`
    if (onTick) onTick();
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

void QevDestroyed(Qev& qev) {
    if (qev.ownedByWindow && qev.events.onClosed) qev.events.onClosed();
}

LRESULT CALLBACK QevProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    Qev* qev = StateOf(w);
    switch (message) {
    case WM_NCCREATE: {
        auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
        break;
    }
    case WM_CREATE:
        LoadQev(w, *qev);
        return 0;
    case WM_TIMER:
        if (wParam == kQevTimer1 && qev) {
            Timer1Timer(w, *qev);
            return 0;
        }
        break;
    case WM_SIZE:
        if (qev && wParam != SIZE_MINIMIZED) PlaceImage1(w, *qev);
        return 0;
    case WM_DPICHANGED:
        QevDpiChanged(w, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        QevDestroyed(*qev);
        return 0;
    case WM_NCDESTROY:
        // The children are gone by now, so the picture can go too.
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        if (qev && qev->ownedByWindow) delete qev;
        break;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

void RegisterQevClass(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, kQevClass, &existing)) return;

    static HBRUSH background = CreateSolidBrush(kQevForm.background);  // lives as long as the class
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = QevProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = kQevClass;
    if (!RegisterClassExW(&wc))
        throw win32::CreationFailure(L"the window class " + std::wstring(kQevClass), GetLastError());
}

}  // namespace

HWND ShowSplash(HINSTANCE instance, QevEvents events) {
    RegisterQevClass(instance);
    auto qev = std::make_unique<Qev>();
    qev->events = std::move(events);
    HWND w = CreateWindowExW(0, kQevClass, kQevForm.caption, kQevForm.style, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, qev.get());
    // A failed creation leaves the state to `qev`.
    if (!w) throw win32::CreationFailure(L"the splash window", GetLastError());
    qev->ownedByWindow = true;
    qev.release();  // the window frees it at WM_NCDESTROY
    FitAndCentre(w);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    return w;
}

}  // namespace zindle
