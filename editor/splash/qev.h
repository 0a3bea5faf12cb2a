#pragma once
// The splash window qev: one picture on black for two and a half seconds.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "editor/splash/picture.h"
#include "editor/win32/system_error.h"
#include "platform/window_base.h"

namespace zindle {

struct QevEvents {
    // Timer1's one tick: runs after the splash window has been destroyed.
    std::function<void()> onTick;
    // The splash window was closed before its timer ticked (its close box, say).
    std::function<void()> onClosed;
};

// Control ids and the window class, for tests that look at the window.
constexpr int kQevImage1 = 101;
constexpr wchar_t kQevClass[] = L"ZindleQev";

// The splash window and what it shows. Its object outlives the window, which
// goes at Timer1's tick or when closed.
class Qev : public platform::WindowBase<Qev> {
public:
    explicit Qev(QevEvents events) : events_(std::move(events)) {}

private:
    friend class platform::WindowBase<Qev>;
    friend std::unique_ptr<Qev> ShowSplash(HINSTANCE instance, QevEvents events);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCreate();
    void OnTimer1();
    void OnDestroy();
    void PlaceImage1();

    QevEvents events_;
    Picture picture_;                                // as decoded
    Picture scaled_;                                 // what Image1 shows when the picture is not at its own size
    bool shown_ = false;                             // set once creation has succeeded
    std::optional<win32::CreationFailure> failure_;  // why WM_CREATE failed
};

// Registers the class if needed, creates qev (its Load starts Timer1), sizes,
// centres and shows it, and returns at once. Throws win32::CreationFailure when
// the class, the window or its picture control cannot be made.
std::unique_ptr<Qev> ShowSplash(HINSTANCE instance, QevEvents events);

}  // namespace zindle
