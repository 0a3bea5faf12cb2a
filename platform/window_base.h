#pragma once
// One life for every window of ours. The window gets its object as it is made
// (WM_NCCREATE; WM_INITDIALOG for a dialog) and lets go of it as it goes
// (WM_NCDESTROY); meanwhile the owner type holds its handle and every message
// goes to the object's OnMessage, a flat switch that calls one handler per
// message. No window deletes itself or its handle by hand.
#ifdef _WIN32
#include <windows.h>

#include "platform/win32_handles.h"

namespace zindle::platform {

// Derived gives `LRESULT OnMessage(UINT, WPARAM, LPARAM)` (for a dialog
// `INT_PTR`) and makes this base a friend.
template <typename Derived>
class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Handle() const { return window_.get(); }

    // The object of a window made by Create, while it is attached.
    static Derived* ObjectOf(HWND window) {
        return reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }

    // The window procedure of the class record.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
        // lpCreateParams stands first in CREATESTRUCTA as in CREATESTRUCTW.
        if (message == WM_NCCREATE)
            Attach(window, static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(second)->lpCreateParams));
        Derived* self = ObjectOf(window);
        // Before WM_NCCREATE (WM_GETMINMAXINFO) and after the object let go.
        if (!self) return DefaultProcedure(window, message, first, second);
        const LRESULT result = self->OnMessage(message, first, second);
        if (message == WM_NCDESTROY) static_cast<WindowBase*>(self)->Detach();
        return result;
    }

    // The procedure of a dialog made with CreationData() as its parameter.
    static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM first, LPARAM second) {
        if (message == WM_INITDIALOG) Attach(dialog, reinterpret_cast<Derived*>(second));
        Derived* self = ObjectOf(dialog);
        if (!self) return FALSE;
        const INT_PTR result = self->OnMessage(message, first, second);
        if (message == WM_NCDESTROY) static_cast<WindowBase*>(self)->Detach();
        return result;
    }

    // What a dialog is created with, for DialogProcedure.
    LPARAM CreationData() { return reinterpret_cast<LPARAM>(static_cast<Derived*>(this)); }

protected:
    WindowBase() = default;
    // A window still there goes unheard: the object is half gone by now.
    ~WindowBase() { DestroyUnheard(); }

    // Registers the class `name` of `instance` unless the module has it
    // already; only then is `record()` asked for the rest of the record.
    // False, with the system's error, when the class cannot be registered.
    template <typename Record>
    static bool RegisterOnce(HINSTANCE instance, const wchar_t* name, Record record) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        if (GetClassInfoExW(instance, name, &wc)) return true;
        wc = record();
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Procedure;
        wc.hInstance = instance;
        wc.lpszClassName = name;
        return RegisterClassExW(&wc) != 0;
    }
    // The same with the A forms, the class given back by its owner.
    static RegisteredClassA RegisterA(WNDCLASSA record) {
        record.lpfnWndProc = Procedure;
        return RegisterClassOf(record);
    }

    // Makes the top-level window of this object; false (the system's error
    // left) when it could not be made.
    bool Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y, int width,
                int height, HINSTANCE instance) {
        return CreateWindowExW(exStyle, className, title, style, x, y, width, height, nullptr, nullptr, instance,
                               static_cast<Derived*>(this)) != nullptr;
    }
    bool CreateA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                 int height, HINSTANCE instance) {
        return CreateWindowExA(exStyle, className, title, style, x, y, width, height, nullptr, nullptr, instance,
                               static_cast<Derived*>(this)) != nullptr;
    }
    // Destroys the window; its WM_DESTROY and WM_NCDESTROY reach the object.
    void Destroy() { window_.reset(); }
    // Stops hearing a window the system destroys anyway (a failed WM_CREATE).
    void Detach() {
        if (!window_) return;
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
        window_.release();
    }
    // Destroys the window without the object hearing of it.
    void DestroyUnheard() {
        if (!window_) return;
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
        window_.reset();
    }

private:
    static void Attach(HWND window, Derived* self) {
        if (!self) return;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        static_cast<WindowBase*>(self)->window_.reset(window);
    }
    // The default processing in the window's own character set.
    static LRESULT DefaultProcedure(HWND window, UINT message, WPARAM first, LPARAM second) {
        return IsWindowUnicode(window) ? DefWindowProcW(window, message, first, second)
                                       : DefWindowProcA(window, message, first, second);
    }

    UniqueWindow window_;
};

}  // namespace zindle::platform
#endif
