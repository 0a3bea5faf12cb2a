/*
 * Declares the desktop implementation of WindowSystem. Each override is a thin call to one Win32
 * function, so TrayProgram can hand this object to the minimiser code where tests use a made-up
 * desktop.
 */
#pragma once
// WindowSystem on the real desktop, through the 8-bit (A) Win32 functions.
#include "minimiser/window_system.h"

namespace minimiser {

class Win32WindowSystem : public WindowSystem {
public:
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
};

}  // namespace minimiser
