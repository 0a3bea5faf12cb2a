#pragma once
// The few window-system operations the minimiser needs, behind an interface so
// that the matching and the pass can run over a made-up desktop in tests.
#include <cstdint>
#include <functional>

namespace minimiser {

// A window handle as a plain number; on Windows it holds an HWND.
using WindowHandle = std::uintptr_t;

// Called once per top-level window with the handle and the caller value;
// returning zero stops the enumeration.
using WindowVisitor = std::function<std::int32_t(WindowHandle, std::intptr_t)>;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // EnumWindows: visits every top-level window in the platform's order.
    virtual void EnumerateTopLevelWindows(const WindowVisitor& visitor, std::intptr_t callerValue) = 0;
    // GetClassNameA: at most capacity - 1 bytes of the class name, then a zero byte.
    virtual void ReadClassName(WindowHandle window, char* buffer, int capacity) = 0;
    // IsWindow: nonzero while the handle names an existing window.
    virtual bool IsWindow(WindowHandle window) = 0;
    // IsWindowVisible and IsIconic: read from the window's state, without
    // asking the thread that owns the window.
    virtual bool IsVisible(WindowHandle window) = 0;
    virtual bool IsMinimised(WindowHandle window) = 0;
    // ShowWindowAsync with SW_MINIMIZE: hands the command to the window's own
    // thread and returns at once, so a hung window cannot hold the caller up.
    virtual void Minimise(WindowHandle window) = 0;
    // GlobalAddAtomA: the atom for the name, 0 on failure. GlobalDeleteAtom
    // gives one reference back.
    virtual std::uint16_t AddGlobalAtom(const char* name) = 0;
    virtual void DeleteGlobalAtom(std::uint16_t atom) = 0;
    // RegisterHotKey (false when the combination is taken or the call fails) /
    // UnregisterHotKey.
    virtual bool RegisterHotKey(WindowHandle owner, std::int32_t id, std::uint32_t modifiers,
                                std::uint32_t virtualKey) = 0;
    virtual void UnregisterHotKey(WindowHandle owner, std::int32_t id) = 0;
};

}  // namespace minimiser
