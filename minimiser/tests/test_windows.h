#pragma once
// Top-level windows of given classes, made by this test process on a thread
// of their own that keeps answering messages, so that another process can
// minimise them while the test waits.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win32_handles.h"

namespace drowsel_test {

struct TestWindowSpec {
    std::string className;
    bool visible;
};

class TestWindows {
public:
    explicit TestWindows(std::vector<TestWindowSpec> specs);
    ~TestWindows();  // destroys the windows and unregisters the classes
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    HWND operator[](std::size_t i) const { return windows_.at(i); }
    std::size_t size() const { return windows_.size(); }
    bool Created() const;
    // Brings window i back from minimised, from the thread that owns it.
    void Restore(std::size_t i) const;

private:
    void Run();

    std::vector<TestWindowSpec> specs_;
    std::vector<HWND> windows_;
    zindle::platform::UniqueKernelHandle ready_;
    DWORD threadId_ = 0;
    std::thread thread_;
};

// A shown game-class window whose thread stops answering messages once the
// window is up, as a hung game's does. It answers again, and goes, when the
// owner is destroyed.
class HungGameWindow {
public:
    HungGameWindow();
    ~HungGameWindow();
    HungGameWindow(const HungGameWindow&) = delete;
    HungGameWindow& operator=(const HungGameWindow&) = delete;

    HWND Window() const { return window_; }

private:
    HWND window_ = nullptr;
    zindle::platform::UniqueKernelHandle ready_;
    zindle::platform::UniqueKernelHandle release_;
    std::thread thread_;
};

}  // namespace drowsel_test
