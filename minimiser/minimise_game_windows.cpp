#include "minimiser/minimise_game_windows.h"

#include <cstring>

namespace minimiser {

std::int32_t HotKeyId = 0;

void RegisterMinimiseHotKey(WindowSystem& system, WindowHandle owner) {
  HotKeyId = static_cast<std::int32_t>(system.AddGlobalAtom(HotKeyAtomName));
  system.RegisterHotKey(owner, HotKeyId, HotKeyModifiers, HotKeyVirtualKey);
}

void OnHotKey(WindowSystem& system, std::uintptr_t firstParameter) {
  const auto identifier = static_cast<std::int32_t>(static_cast<std::uint32_t>(firstParameter));
  if (identifier == HotKeyId) MinimiseGameWindows(system);
}

void MinimiseGameWindows(WindowSystem& system) {
  system.EnumerateTopLevelWindows(
      [&system](WindowHandle window, std::intptr_t callerValue) {
        return MinimiseIfGameWindow(system, window, callerValue);
      },
      0);
}

std::int32_t MinimiseIfGameWindow(WindowSystem& system, WindowHandle window, std::intptr_t) {
  // Zeroed, so a read that writes nothing leaves an empty name that cannot match.
  char className[ClassNameCapacity] = {};
  system.ReadClassName(window, className, ClassNameCapacity);
  // The window may have gone since the enumeration listed it.
  if (IsGameWindowClass(className) && system.IsWindow(window)) system.Minimise(window);
  return -1;  // always go on to the next window
}

bool IsGameWindowClass(const char* classNameBuffer) {
  // A shorter name has its zero byte inside the first 15 and so differs.
  return std::strncmp(classNameBuffer, GameClassPrefix, GameClassPrefixLength) == 0;
}

void UnregisterMinimiseHotKey(WindowSystem& system, WindowHandle owner) {
  system.UnregisterHotKey(owner, HotKeyId);
}

}  // namespace minimiser
