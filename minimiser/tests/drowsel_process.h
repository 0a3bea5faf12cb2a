#pragma once
// Test helpers around a running drowsel.exe: starting it, finding its hidden
// window, waiting for it to end. The process is ended when the owner goes, so
// a failing test leaves nothing behind.
#include <windows.h>

#include "tests/support/program_under_test.h"

namespace drowsel_test {

using zindle::test::WaitFor;

class DrowselProcess {
public:
  DrowselProcess();  // starts it and waits for its "SMALLWIN" window
  ~DrowselProcess();
  DrowselProcess(const DrowselProcess&) = delete;
  DrowselProcess& operator=(const DrowselProcess&) = delete;

  bool Started() const { return started_.process && window_ != nullptr; }
  HWND Window() const { return window_; }
  DWORD Id() const { return started_.id; }
  bool Running() const;
  // Waits for the process to end; false when it is still running at the deadline.
  bool WaitForExit(DWORD* exitCode, double seconds = 20);
  void Post(UINT message, WPARAM first, LPARAM second) const;

private:
  zindle::test::StartedProcess started_;
  HWND window_ = nullptr;
};

// The top-level window of class `className` that belongs to process `id`,
// shown or not, or null.
HWND FindWindowOfProcess(const wchar_t* className, DWORD id);

}  // namespace drowsel_test
