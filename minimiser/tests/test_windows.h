#pragma once
// Top-level windows of given classes, made by this test process on a thread
// of their own that keeps answering messages, so that another process can
// minimise them while the test waits.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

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
  HANDLE ready_ = nullptr;
  DWORD threadId_ = 0;
  std::thread thread_;
};

}  // namespace drowsel_test
