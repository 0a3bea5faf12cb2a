#include "test_windows.h"

namespace drowsel_test {
namespace {
constexpr UINT RestoreMessage = WM_APP + 1;
constexpr UINT CloseMessage = WM_APP + 2;

// Empty when the process has the class already.
zindle::platform::RegisteredClassA RegisterPlainClass(const char* className) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    return zindle::platform::RegisterClassOf(wc);
}

// Popups shown without activation: under Wine without a window manager,
// hiding an activated (managed) window waits two seconds for the manager.
zindle::platform::UniqueWindow MakePopup(const char* className, const char* title, int at, bool visible) {
    zindle::platform::UniqueWindow window(CreateWindowExA(WS_EX_NOACTIVATE, className, title, WS_POPUP | WS_BORDER, at,
                                                          at, 200, 120, nullptr, nullptr, GetModuleHandleW(nullptr),
                                                          nullptr));
    if (visible && window) ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    return window;
}
}  // namespace

TestWindows::TestWindows(std::vector<TestWindowSpec> specs)
    : specs_(std::move(specs)), windows_(specs_.size(), nullptr) {
    ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this] { Run(); });
    WaitForSingleObject(ready_.get(), 20000);
}

TestWindows::~TestWindows() {
    if (threadId_ != 0) PostThreadMessageW(threadId_, CloseMessage, 0, 0);
    thread_.join();
}

bool TestWindows::Created() const {
    for (HWND w : windows_)
        if (w == nullptr) return false;
    return true;
}

void TestWindows::Restore(std::size_t i) const { PostThreadMessageW(threadId_, RestoreMessage, i, 0); }

void TestWindows::Run() {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // make the queue before anyone posts to it
    threadId_ = GetCurrentThreadId();
    // Declared classes first, so that the windows go before their classes.
    std::vector<zindle::platform::RegisteredClassA> classes;
    std::vector<zindle::platform::UniqueWindow> windows;
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        const TestWindowSpec& spec = specs_[i];
        classes.push_back(RegisterPlainClass(spec.className.c_str()));
        windows.push_back(MakePopup(spec.className.c_str(), "drowsel test window", 300 + 20 * int(i), spec.visible));
        windows_[i] = windows.back().get();
    }
    SetEvent(ready_.get());
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == RestoreMessage) {
            ShowWindow(windows_.at(msg.wParam), SW_SHOWNOACTIVATE);  // restores, without activating
        } else if (msg.hwnd == nullptr && msg.message == CloseMessage) {
            break;
        } else {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

HungGameWindow::HungGameWindow() {
    ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    release_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this] {
        constexpr char className[] = "Enemy Territory hung";
        const zindle::platform::RegisteredClassA registered = RegisterPlainClass(className);
        const zindle::platform::UniqueWindow window = MakePopup(className, "drowsel test window, hung", 260, true);
        window_ = window.get();
        SetEvent(ready_.get());
        // Waits without looking at its queue: whatever is sent to the window waits too.
        WaitForSingleObject(release_.get(), INFINITE);
    });
    WaitForSingleObject(ready_.get(), 20000);
}

HungGameWindow::~HungGameWindow() {
    SetEvent(release_.get());
    thread_.join();
}

}  // namespace drowsel_test
