#pragma once
// A made-up desktop for exercising the minimiser away from the platform. It
// records every call so tests can check what was asked and in which order.
#include <string>
#include <vector>

#include "minimiser/window_system.h"

namespace minimiser {

struct FakeWindow {
    std::string className;
    bool visible = true;
    bool minimised = false;
    bool exists = true;
    // The window goes away right after its class name has been read, before
    // anything else can be asked about it.
    bool vanishesAfterClassRead = false;
    int minimiseCommands = 0;
};

struct FakeHotKey {
    WindowHandle owner;
    std::int32_t id;
    std::uint32_t modifiers;
    std::uint32_t virtualKey;
};

class FakeWindowSystem : public WindowSystem {
public:
    // Handles are 1-based positions in `windows`; 0 is never a window.
    std::vector<FakeWindow> windows;
    std::uint16_t atomToReturn = 0xC123;
    bool hotKeyTaken = false;  // RegisterHotKey fails, as when another program holds it
    std::vector<std::string> atomNamesAdded;
    std::vector<std::uint16_t> atomsDeleted;
    std::vector<FakeHotKey> registered;
    std::vector<FakeHotKey> unregistered;  // only owner and id are filled
    std::vector<std::intptr_t> callerValuesSeen;
    std::vector<std::string> calls;  // "read 3", "is 3", "visible 3", "iconic 3", "minimise 3"
    int enumerations = 0;

    WindowHandle Add(FakeWindow window);
    FakeWindow& At(WindowHandle window);

    void EnumerateTopLevelWindows(const WindowVisitor& visitor, std::intptr_t callerValue) override;
    void ReadClassName(WindowHandle window, char* buffer, int capacity) override;
    bool IsWindow(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
    void Minimise(WindowHandle window) override;
    std::uint16_t AddGlobalAtom(const char* name) override;
    void DeleteGlobalAtom(std::uint16_t atom) override;
    bool RegisterHotKey(WindowHandle owner, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t virtualKey) override;
    void UnregisterHotKey(WindowHandle owner, std::int32_t id) override;

private:
    bool IsExisting(WindowHandle window);
};

}  // namespace minimiser
