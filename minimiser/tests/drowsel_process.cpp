#include "drowsel_process.h"

namespace drowsel_test {

HWND FindWindowOfProcess(const wchar_t* className, DWORD id) {
  return zindle::test::FindProcessWindow(id, nullptr, className, zindle::test::Shown::Any);
}

DrowselProcess::DrowselProcess()
    : started_(zindle::test::StartProgram(zindle::test::ProgramBesideTests(L"drowsel.exe"))) {
  if (!started_.process) return;
  WaitFor([this] {
    window_ = FindWindowOfProcess(L"SMALLWIN", Id());
    return window_ != nullptr || !Running();
  });
  // The window exists from the second start-up step; wait for the loop too.
  WaitForInputIdle(started_.process.get(), 20000);
}

DrowselProcess::~DrowselProcess() {
  if (started_.process && Running()) {
    TerminateProcess(started_.process.get(), 99);
    WaitForSingleObject(started_.process.get(), 20000);
  }
}

bool DrowselProcess::Running() const { return WaitForSingleObject(started_.process.get(), 0) == WAIT_TIMEOUT; }

bool DrowselProcess::WaitForExit(DWORD* exitCode, double seconds) {
  if (WaitForSingleObject(started_.process.get(), static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(started_.process.get(), exitCode);
  return true;
}

void DrowselProcess::Post(UINT message, WPARAM first, LPARAM second) const {
  PostMessageA(window_, message, first, second);
}

}  // namespace drowsel_test
