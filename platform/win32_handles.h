#pragma once
// Windows kinds of handle on the one owner type: each is one line below.
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include "platform/unique_handle.h"

namespace zindle::platform {

// Each kind differs only in its "none" value and the call that frees it.
template <typename H>
H Null() {
    return nullptr;
}
inline HANDLE InvalidHandleValue() { return INVALID_HANDLE_VALUE; }  // CreateFileW's and FindFirstFileW's none
template <typename H, H (*None)(), auto Close>
struct FreedBy {
    static H invalid() { return None(); }
    static void close(H h) { Close(h); }
};

using UniqueFile = UniqueHandle<HANDLE, FreedBy<HANDLE, InvalidHandleValue, CloseHandle>>;
using UniqueFind = UniqueHandle<HANDLE, FreedBy<HANDLE, InvalidHandleValue, FindClose>>;
using UniqueKernelHandle = UniqueHandle<HANDLE, FreedBy<HANDLE, Null<HANDLE>, CloseHandle>>;  // events, processes
using UniqueGdiObject = UniqueHandle<HGDIOBJ, FreedBy<HGDIOBJ, Null<HGDIOBJ>, DeleteObject>>;
using UniqueBrush = UniqueHandle<HBRUSH, FreedBy<HBRUSH, Null<HBRUSH>, DeleteObject>>;
using UniqueFont = UniqueHandle<HFONT, FreedBy<HFONT, Null<HFONT>, DeleteObject>>;
using UniqueBitmap = UniqueHandle<HBITMAP, FreedBy<HBITMAP, Null<HBITMAP>, DeleteObject>>;
using UniqueMemoryDc = UniqueHandle<HDC, FreedBy<HDC, Null<HDC>, DeleteDC>>;
using UniqueRegistryKey = UniqueHandle<HKEY, FreedBy<HKEY, Null<HKEY>, RegCloseKey>>;
using UniqueIcon = UniqueHandle<HICON, FreedBy<HICON, Null<HICON>, DestroyIcon>>;  // not for LR_SHARED icons
using UniqueMenu = UniqueHandle<HMENU, FreedBy<HMENU, Null<HMENU>, DestroyMenu>>;
using UniqueWindow = UniqueHandle<HWND, FreedBy<HWND, Null<HWND>, DestroyWindow>>;
using UniqueLocalMemory =
    UniqueHandle<HLOCAL, FreedBy<HLOCAL, Null<HLOCAL>, LocalFree>>;               // what the system allocated for us
using UniqueDrop = UniqueHandle<HDROP, FreedBy<HDROP, Null<HDROP>, DragFinish>>;  // WM_DROPFILES's files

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

// A subclass on a control, removed from the control again.
struct SubclassSlot {
    HWND control;
    SUBCLASSPROC procedure;
    UINT_PTR id;
    bool operator==(const SubclassSlot& o) const {
        return control == o.control && procedure == o.procedure && id == o.id;
    }
};
struct SubclassTraits {
    static SubclassSlot invalid() { return {nullptr, nullptr, 0}; }
    static void close(SubclassSlot s) { RemoveWindowSubclass(s.control, s.procedure, s.id); }
};
using InstalledSubclass = UniqueHandle<SubclassSlot, SubclassTraits>;
// Empty when the subclass could not be installed.
inline InstalledSubclass SubclassOf(HWND control, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    if (!SetWindowSubclass(control, procedure, id, data)) return {};
    return InstalledSubclass({control, procedure, id});
}

}  // namespace zindle::platform
#endif
