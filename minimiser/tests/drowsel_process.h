#pragma once
// Test helpers around a running drowsel.exe: starting it, finding its hidden
// window, waiting for it to end. The process is ended when the owner goes, so
// a failing test leaves nothing behind.
#include <windows.h>

#include <functional>
#include <string>

namespace drowsel_test {

// Polls `condition` every few milliseconds until it holds or `timeoutMs` pass.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 20000);

// drowsel.exe in ../bin beside this test's own folder.
std::wstring DrowselPath();

class DrowselProcess {
public:
  DrowselProcess();  // starts it and waits for its "SMALLWIN" window
  ~DrowselProcess();
  DrowselProcess(const DrowselProcess&) = delete;
  DrowselProcess& operator=(const DrowselProcess&) = delete;

  bool Started() const { return process_ != nullptr && window_ != nullptr; }
  HWND Window() const { return window_; }
  DWORD Id() const { return id_; }
  bool Running() const;
  // Waits for the process to end; false when it is still running at the deadline.
  bool WaitForExit(DWORD* exitCode, DWORD timeoutMs = 20000);
  void Post(UINT message, WPARAM first, LPARAM second) const;

private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  HWND window_ = nullptr;
};

// The top-level window of class `className` that belongs to process `id`, or null.
HWND FindWindowOfProcess(const char* className, DWORD id);

}  // namespace drowsel_test
