/*
 * Implements the fake desktop. Windows live in a vector addressed by 1-based handles, and each
 * query or command appends a string such as "read 3" to calls. Atom and hot-key calls are logged
 * in their own vectors and answered from atomToReturn and hotKeyTaken. Enumeration takes a
 * snapshot of the existing windows first, so a window that vanishes during the pass is still
 * visited, while later queries report it gone.
 */
#include "minimiser/tests/fake_window_system.h"

#include <algorithm>
#include <cstring>

namespace minimiser {

WindowHandle FakeWindowSystem::Add(FakeWindow window) {
    windows.push_back(std::move(window));
    // The new handle equals the new size, so the first window added gets handle 1.
    return windows.size();
}

// at() throws for handle 0 or a handle past the end, so At is only for handles that Add returned.
FakeWindow& FakeWindowSystem::At(WindowHandle window) { return windows.at(window - 1); }

void FakeWindowSystem::EnumerateTopLevelWindows(const WindowVisitor& visitor, std::intptr_t callerValue) {
    ++enumerations;
    // Like the platform, list the windows that exist when the enumeration starts.
    std::vector<WindowHandle> listed;
    for (WindowHandle h = 1; h <= windows.size(); ++h)
        if (At(h).exists) listed.push_back(h);
    for (WindowHandle h : listed) {
        // The value is recorded once per visit, before the visitor runs, so the count matches the
        // number of windows visited.
        callerValuesSeen.push_back(callerValue);
        // A zero return stops the enumeration; a visitor returning -1 visits every listed window.
        if (visitor(h, callerValue) == 0) break;
    }
}

void FakeWindowSystem::ReadClassName(WindowHandle window, char* buffer, int capacity) {
    calls.push_back("read " + std::to_string(window));
    FakeWindow& w = At(window);
    // Nothing is written for a missing window, so a caller that zeroed its buffer sees an empty
    // name.
    if (!w.exists || capacity <= 0) return;  // a failed read writes nothing
    // Names are truncated to capacity - 1 characters: a 100-character name read with capacity 80
    // keeps 79 characters and the zero byte.
    const std::size_t n = std::min<std::size_t>(w.className.size(), capacity - 1);
    std::memcpy(buffer, w.className.data(), n);
    buffer[n] = '\0';
    // The window vanishes only after the copy, so this read succeeds and just the later queries
    // see it gone.
    if (w.vanishesAfterClassRead) w.exists = false;
}

// The bounds are checked here, unlike in At, so queries on unknown handles return false instead of
// throwing.
bool FakeWindowSystem::IsExisting(WindowHandle window) {
    return window >= 1 && window <= windows.size() && At(window).exists;
}

bool FakeWindowSystem::IsWindow(WindowHandle window) {
    calls.push_back("is " + std::to_string(window));
    return IsExisting(window);
}

bool FakeWindowSystem::IsVisible(WindowHandle window) {
    calls.push_back("visible " + std::to_string(window));
    return IsExisting(window) && At(window).visible;
}

bool FakeWindowSystem::IsMinimised(WindowHandle window) {
    calls.push_back("iconic " + std::to_string(window));
    return IsExisting(window) && At(window).minimised;
}

void FakeWindowSystem::Minimise(WindowHandle window) {
    calls.push_back("minimise " + std::to_string(window));
    FakeWindow& w = At(window);
    // The command is counted even for a window that no longer exists, so tests can see a minimise
    // sent to a vanished window.
    ++w.minimiseCommands;
    if (w.exists) {
        w.minimised = true;
        w.visible = true;  // a hidden window comes back minimised, as SW_MINIMIZE does
    }
}

std::uint16_t FakeWindowSystem::AddGlobalAtom(const char* name) {
    atomNamesAdded.emplace_back(name);
    return atomToReturn;
}

void FakeWindowSystem::DeleteGlobalAtom(std::uint16_t atom) { atomsDeleted.push_back(atom); }

bool FakeWindowSystem::RegisterHotKey(WindowHandle owner, std::int32_t id, std::uint32_t modifiers,
                                      std::uint32_t virtualKey) {
    // The attempt is logged even when it fails.
    registered.push_back({owner, id, modifiers, virtualKey});
    return !hotKeyTaken;
}

void FakeWindowSystem::UnregisterHotKey(WindowHandle owner, std::int32_t id) {
    // Modifiers and key are left zero because the unregister call carries neither.
    unregistered.push_back({owner, id, 0, 0});
}

}  // namespace minimiser
