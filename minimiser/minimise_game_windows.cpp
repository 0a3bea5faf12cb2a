#include "minimiser/minimise_game_windows.h"

#include <cstring>
#include <vector>

namespace minimiser {

std::int32_t HotKeyId = 0;

bool RegisterMinimiseHotKey(WindowSystem& system, WindowHandle owner) {
    HotKeyId = static_cast<std::int32_t>(system.AddGlobalAtom(HotKeyAtomName));
    return system.RegisterHotKey(owner, HotKeyId, HotKeyModifiers, HotKeyVirtualKey);
}

void OnHotKey(WindowSystem& system, std::uintptr_t firstParameter) {
    const auto identifier = static_cast<std::int32_t>(static_cast<std::uint32_t>(firstParameter));
    if (identifier == HotKeyId) MinimiseGameWindows(system);
}

void MinimiseGameWindows(WindowSystem& system) {
    // The commands wait for the end of the enumeration: a game minimising its
    // window meanwhile would slow down every class-name read after it.
    std::vector<WindowHandle> gameWindows;
    system.EnumerateTopLevelWindows(
        [&](WindowHandle window, std::intptr_t) { return NoteIfGameWindow(system, window, gameWindows); }, 0);
    for (WindowHandle window : gameWindows) MinimiseIfOnShow(system, window);
}

std::int32_t NoteIfGameWindow(WindowSystem& system, WindowHandle window, std::vector<WindowHandle>& gameWindows) {
    // Zeroed, so a read that writes nothing leaves an empty name that cannot match.
    char className[ClassNameCapacity] = {};
    system.ReadClassName(window, className, ClassNameCapacity);
    if (IsGameWindowClass(className)) gameWindows.push_back(window);
    return -1;  // always go on to the next window
}

void MinimiseIfOnShow(WindowSystem& system, WindowHandle window) {
    // The window may have gone since the enumeration listed it.
    if (system.IsWindow(window) && system.IsVisible(window) && !system.IsMinimised(window)) system.Minimise(window);
}

bool IsGameWindowClass(const char* classNameBuffer) {
    // A shorter name has its zero byte inside the first 15 and so differs.
    return std::strncmp(classNameBuffer, GameClassPrefix, GameClassPrefixLength) == 0;
}

void UnregisterMinimiseHotKey(WindowSystem& system, WindowHandle owner) { system.UnregisterHotKey(owner, HotKeyId); }

MinimiseHotKey::MinimiseHotKey(WindowSystem& system, WindowHandle owner)
    : system_(system), owner_(owner), registered_(RegisterMinimiseHotKey(system, owner)) {}

MinimiseHotKey::~MinimiseHotKey() {
    if (registered_) UnregisterMinimiseHotKey(system_, owner_);
    if (HotKeyId != 0) system_.DeleteGlobalAtom(static_cast<std::uint16_t>(HotKeyId));
}

}  // namespace minimiser
