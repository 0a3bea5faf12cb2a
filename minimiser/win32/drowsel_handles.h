#pragma once
// Owners for what drowsel asks the system for, on the project's one owner type.
#include <windows.h>

#include "editor/win32/unique_handle.h"

namespace minimiser {

struct IconTraits {
  static HICON invalid() { return nullptr; }
  static void close(HICON h) { DestroyIcon(h); }
};
struct MenuTraits {
  static HMENU invalid() { return nullptr; }
  static void close(HMENU h) { DestroyMenu(h); }
};
struct WindowTraits {
  static HWND invalid() { return nullptr; }
  static void close(HWND h) { DestroyWindow(h); }
};

using UniqueIcon = zindle::win32::UniqueHandle<HICON, IconTraits>;  // from LoadImageA without LR_SHARED
using UniqueMenu = zindle::win32::UniqueHandle<HMENU, MenuTraits>;
using UniqueWindow = zindle::win32::UniqueHandle<HWND, WindowTraits>;
using UniqueKernelHandle = zindle::win32::UniqueKernelHandle;

// A registered window class, unregistered on destruction.
class RegisteredClass {
public:
  explicit RegisteredClass(const WNDCLASSA& record) : name_(record.lpszClassName), instance_(record.hInstance) {
    registered_ = RegisterClassA(&record) != 0;
  }
  ~RegisteredClass() {
    if (registered_) UnregisterClassA(name_, instance_);
  }
  RegisteredClass(const RegisteredClass&) = delete;
  RegisteredClass& operator=(const RegisteredClass&) = delete;
  bool Registered() const { return registered_; }

private:
  const char* name_;
  HINSTANCE instance_;
  bool registered_;
};

}  // namespace minimiser
