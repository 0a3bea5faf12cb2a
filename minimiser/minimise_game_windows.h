#pragma once
// The Ctrl+M hot key and the pass that minimises every top-level window whose
// class name begins with "Enemy Territory".
#include <cstdint>

#include "minimiser/window_system.h"

namespace minimiser {

constexpr char HotKeyAtomName[] = "Hotkey1";
constexpr std::uint32_t HotKeyModifiers = 2;    // MOD_CONTROL alone
constexpr std::uint32_t HotKeyVirtualKey = 77;  // the letter M
constexpr char GameClassPrefix[] = "Enemy Territory";
constexpr int GameClassPrefixLength = sizeof(GameClassPrefix) - 1;
constexpr int ClassNameCapacity = 80;  // 79 characters and the zero byte

// Identifier of the hot key: the atom "Hotkey1" widened with zero bits, or 0
// when the atom could not be added. Set by RegisterMinimiseHotKey.
extern std::int32_t HotKeyId;

void RegisterMinimiseHotKey(WindowSystem& system, WindowHandle owner);
// firstParameter is the WM_HOTKEY first parameter; only its low 32 bits,
// read as a signed number, identify the hot key.
void OnHotKey(WindowSystem& system, std::uintptr_t firstParameter);
void MinimiseGameWindows(WindowSystem& system);
std::int32_t MinimiseIfGameWindow(WindowSystem& system, WindowHandle window, std::intptr_t callerValue);
bool IsGameWindowClass(const char* classNameBuffer);
void UnregisterMinimiseHotKey(WindowSystem& system, WindowHandle owner);

}  // namespace minimiser
