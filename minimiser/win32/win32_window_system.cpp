/*
 * Forwards each WindowSystem operation to the matching Win32 call, turning the plain WindowHandle
 * numbers into HWND and BOOL results into bool. Enumeration carries the std::function visitor and
 * the caller's value to EnumWindows' C callback as a pointer to a stack record passed in the
 * LPARAM. That record stays valid because EnumWindows returns only after its last callback.
 */
#include "minimiser/win32/win32_window_system.h"

#include <windows.h>

namespace minimiser {
namespace {

HWND AsHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

struct Enumeration {
    const WindowVisitor* visitor;
    std::intptr_t callerValue;
};

// The visitor's int32 result becomes the BOOL, so a zero from the visitor stops EnumWindows.
BOOL CALLBACK VisitTopLevelWindow(HWND window, LPARAM context) {
    const auto* e = reinterpret_cast<const Enumeration*>(context);
    return (*e->visitor)(reinterpret_cast<WindowHandle>(window), e->callerValue);
}

}  // namespace

void Win32WindowSystem::EnumerateTopLevelWindows(const WindowVisitor& visitor, std::intptr_t callerValue) {
    Enumeration e{&visitor, callerValue};
    EnumWindows(VisitTopLevelWindow, reinterpret_cast<LPARAM>(&e));
}

void Win32WindowSystem::ReadClassName(WindowHandle window, char* buffer, int capacity) {
    GetClassNameA(AsHwnd(window), buffer, capacity);
}

bool Win32WindowSystem::IsWindow(WindowHandle window) { return ::IsWindow(AsHwnd(window)) != FALSE; }

bool Win32WindowSystem::IsVisible(WindowHandle window) { return IsWindowVisible(AsHwnd(window)) != FALSE; }

bool Win32WindowSystem::IsMinimised(WindowHandle window) { return IsIconic(AsHwnd(window)) != FALSE; }

void Win32WindowSystem::Minimise(WindowHandle window) { ShowWindowAsync(AsHwnd(window), SW_MINIMIZE); }

// GlobalAddAtomA's ATOM is a 16-bit value and comes back unchanged, 0 on failure.
std::uint16_t Win32WindowSystem::AddGlobalAtom(const char* name) { return GlobalAddAtomA(name); }

void Win32WindowSystem::DeleteGlobalAtom(std::uint16_t atom) { GlobalDeleteAtom(atom); }

bool Win32WindowSystem::RegisterHotKey(WindowHandle owner, std::int32_t id, std::uint32_t modifiers,
                                       std::uint32_t virtualKey) {
    return ::RegisterHotKey(AsHwnd(owner), id, modifiers, virtualKey) != FALSE;
}

void Win32WindowSystem::UnregisterHotKey(WindowHandle owner, std::int32_t id) { ::UnregisterHotKey(AsHwnd(owner), id); }

}  // namespace minimiser
