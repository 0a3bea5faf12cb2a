#pragma once
// Windows kinds of handle on the one owner type: each is one line below.
#ifdef _WIN32
#include <windows.h>

#include "platform/unique_handle.h"

namespace zindle::platform {

// Most kinds differ only in their "none" value and the call that frees them.
template <typename H, H Invalid, auto Close>
struct FreedBy {
    static H invalid() { return Invalid; }
    static void close(H h) { Close(h); }
};
// HANDLE's "none" values are pointers made from integers, which cannot be
// template arguments.
template <auto Close>
struct NullHandleFreedBy {
    static HANDLE invalid() { return nullptr; }
    static void close(HANDLE h) { Close(h); }
};
struct FileHandleTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
struct FindTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { FindClose(h); }
};
// Every GDI object (font, bitmap, pen, brush) is freed with DeleteObject.
template <typename H>
struct GdiTraits {
    static H invalid() { return nullptr; }
    static void close(H h) { DeleteObject(h); }
};

using UniqueFile = UniqueHandle<HANDLE, FileHandleTraits>;  // CreateFileW: INVALID_HANDLE_VALUE for none
using UniqueFind = UniqueHandle<HANDLE, FindTraits>;
using UniqueKernelHandle = UniqueHandle<HANDLE, NullHandleFreedBy<CloseHandle>>;  // events, processes, threads
using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiTraits<HGDIOBJ>>;
using UniqueFont = UniqueHandle<HFONT, GdiTraits<HFONT>>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueMemoryDc = UniqueHandle<HDC, FreedBy<HDC, nullptr, DeleteDC>>;
using UniqueRegistryKey = UniqueHandle<HKEY, FreedBy<HKEY, nullptr, RegCloseKey>>;
using UniqueIcon = UniqueHandle<HICON, FreedBy<HICON, nullptr, DestroyIcon>>;  // not for LR_SHARED icons
using UniqueMenu = UniqueHandle<HMENU, FreedBy<HMENU, nullptr, DestroyMenu>>;
using UniqueWindow = UniqueHandle<HWND, FreedBy<HWND, nullptr, DestroyWindow>>;

// A few handles are given back together with what they came from; the owner
// then holds both, and the pair stands in for the handle.

// A device context got with GetDC, released to its window.
struct WindowDcSlot {
    HWND window;
    HDC dc;
    operator HDC() const { return dc; }
    bool operator==(const WindowDcSlot& o) const { return dc == o.dc; }
};
struct WindowDcTraits {
    static WindowDcSlot invalid() { return {nullptr, nullptr}; }
    static void close(WindowDcSlot s) { ReleaseDC(s.window, s.dc); }
};
using WindowDc = UniqueHandle<WindowDcSlot, WindowDcTraits>;
inline WindowDc WindowDcOf(HWND w) { return WindowDc({w, GetDC(w)}); }

// An object selected into a DC; the one it displaced goes back in.
struct SelectionSlot {
    HDC dc;
    HGDIOBJ displaced;
    bool operator==(const SelectionSlot& o) const { return displaced == o.displaced; }
};
struct SelectionTraits {
    static SelectionSlot invalid() { return {nullptr, nullptr}; }
    static void close(SelectionSlot s) { SelectObject(s.dc, s.displaced); }
};
using SelectedObject = UniqueHandle<SelectionSlot, SelectionTraits>;
inline SelectedObject SelectInto(HDC dc, HGDIOBJ object) { return SelectedObject({dc, SelectObject(dc, object)}); }

// A window class registered with the A forms, unregistered by its name.
struct ClassSlot {
    const char* name;
    HINSTANCE instance;
    bool operator==(const ClassSlot& o) const { return name == o.name && instance == o.instance; }
};
struct ClassTraits {
    static ClassSlot invalid() { return {nullptr, nullptr}; }
    static void close(ClassSlot s) { UnregisterClassA(s.name, s.instance); }
};
using RegisteredClassA = UniqueHandle<ClassSlot, ClassTraits>;
// Empty when the class could not be registered.
inline RegisteredClassA RegisterClassOf(const WNDCLASSA& record) {
    if (RegisterClassA(&record) == 0) return {};
    return RegisteredClassA({record.lpszClassName, record.hInstance});
}

}  // namespace zindle::platform
#endif
