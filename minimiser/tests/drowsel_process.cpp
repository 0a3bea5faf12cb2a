#include "drowsel_process.h"

#include <vector>

namespace drowsel_test {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > deadline) return false;
    Sleep(15);
  }
}

std::wstring DrowselPath() {
  std::vector<wchar_t> self(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n < self.size()) break;
    self.resize(self.size() * 2);
  }
  std::wstring path(self.data());
  path.erase(path.find_last_of(L"\\/"));  // the test's folder, tests-bin
  path.erase(path.find_last_of(L"\\/") + 1);
  return path + L"bin\\drowsel.exe";
}

HWND FindWindowOfProcess(const char* className, DWORD id) {
  struct Search {
    const char* className;
    DWORD id;
    HWND found;
  } search{className, id, nullptr};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char name[80] = {};
        GetClassNameA(window, name, sizeof name);
        if (owner == s->id && lstrcmpA(name, s->className) == 0) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

DrowselProcess::DrowselProcess() {
  std::wstring commandLine = L"\"" + DrowselPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return;
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
  WaitUntil([this] {
    window_ = FindWindowOfProcess("SMALLWIN", id_);
    return window_ != nullptr || !Running();
  });
  // The window exists from the second start-up step; wait for the loop too.
  WaitForInputIdle(process_, 20000);
}

DrowselProcess::~DrowselProcess() {
  if (process_ == nullptr) return;
  if (Running()) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 20000);
  }
  CloseHandle(process_);
}

bool DrowselProcess::Running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool DrowselProcess::WaitForExit(DWORD* exitCode, DWORD timeoutMs) {
  if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(process_, exitCode);
  return true;
}

void DrowselProcess::Post(UINT message, WPARAM first, LPARAM second) const {
  PostMessageA(window_, message, first, second);
}

}  // namespace drowsel_test
