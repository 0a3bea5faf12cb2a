#pragma once
// The Ctrl+M hot key and the pass that minimises every top-level window whose
// class name begins with "Enemy Territory".
#include <cstdint>
#include <vector>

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

// False when Ctrl+M could not be registered (another program holds it).
bool RegisterMinimiseHotKey(WindowSystem& system, WindowHandle owner);
// firstParameter is the WM_HOTKEY first parameter; only its low 32 bits,
// read as a signed number, identify the hot key.
void OnHotKey(WindowSystem& system, std::uintptr_t firstParameter);
// Minimises every game window that is on show, in the order of the
// enumeration. Hidden windows stay hidden and minimised ones are left alone;
// the command never waits for the game.
void MinimiseGameWindows(WindowSystem& system);
// The enumeration's visitor: adds the window to gameWindows when its class
// name marks it as the game's; always asks to go on (nonzero).
std::int32_t NoteIfGameWindow(WindowSystem& system, WindowHandle window, std::vector<WindowHandle>& gameWindows);
// Gives the minimise command when the window still exists, is visible and is
// not minimised yet.
void MinimiseIfOnShow(WindowSystem& system, WindowHandle window);
bool IsGameWindowClass(const char* classNameBuffer);
void UnregisterMinimiseHotKey(WindowSystem& system, WindowHandle owner);

// Ctrl+M held for the owner window as long as this object lives: registered
// on construction; on destruction released and its atom given back.
class MinimiseHotKey {
public:
    MinimiseHotKey(WindowSystem& system, WindowHandle owner);
    ~MinimiseHotKey();
    MinimiseHotKey(const MinimiseHotKey&) = delete;
    MinimiseHotKey& operator=(const MinimiseHotKey&) = delete;

    bool Registered() const { return registered_; }

private:
    WindowSystem& system_;
    WindowHandle owner_;
    bool registered_;
};

}  // namespace minimiser
