#include "editor/splash/qev.h"

#include <memory>
#include <utility>

#include "editor/splash/picture.h"
#include "editor/splash/qev_form.h"
#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"

namespace zindle {
namespace {

constexpr UINT_PTR kQevTimer1 = 1;

struct Qev {
    QevEvents events;
    Picture picture;
    bool ownedByWindow = false;  // set once creation has succeeded
};

Qev* StateOf(HWND w) { return reinterpret_cast<Qev*>(GetWindowLongPtrW(w, GWLP_USERDATA)); }

// qev Load: the picture into Image1, then Timer1 starts.
void LoadQev(HWND w, Qev& qev) {
    const auto& image = kQevForm.image1;
    const UINT dpi = win32::WindowDpi(w);
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(w, GWLP_HINSTANCE));
    HWND image1 = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP,
                                  win32::TwipsToPixels(image.left, dpi), win32::TwipsToPixels(image.top, dpi),
                                  win32::TwipsToPixels(image.width, dpi), win32::TwipsToPixels(image.height, dpi),
                                  w, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kQevImage1)),
                                  module, nullptr);
    try {
        ResourceBytes bytes = FindResourceBytes(module, image.resource);
        qev.picture = DecodePicture(bytes.data, bytes.size);
        // The static control sizes itself to the bitmap: the picture at its own size.
        SendMessageW(image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(qev.picture.bitmap.get()));
    } catch (const PictureFailure& failure) {
        // A splash without its picture still leads to the main window.
        OutputDebugStringA(failure.what());
    }
    SetTimer(w, kQevTimer1, kQevForm.timer1Interval, nullptr);
}

// Timer1 Timer: unload qev (which takes Timer1 with it), then hand over.
void Timer1Timer(HWND w, Qev& qev) {
    KillTimer(w, kQevTimer1);
    qev.events.onClosed = nullptr;  // this destruction is the hand-over, not an early close
    std::function<void()> onTick = std::move(qev.events.onTick);
    DestroyWindow(w);  // frees `qev`
    if (onTick) onTick();
}

// Moved to a monitor of another DPI: the new size Windows suggests, Image1
// placed again; the picture itself keeps its own size.
void QevDpiChanged(HWND w, UINT dpi, const RECT& suggested) {
    win32::MoveToSuggestedRect(w, suggested);
    SetWindowPos(GetDlgItem(w, kQevImage1), nullptr, win32::TwipsToPixels(kQevForm.image1.left, dpi),
                 win32::TwipsToPixels(kQevForm.image1.top, dpi), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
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
    win32::SetClientSizeTwips(w, kQevForm.clientWidth, kQevForm.clientHeight);
    win32::CentreOnScreen(w);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    return w;
}

}  // namespace zindle
