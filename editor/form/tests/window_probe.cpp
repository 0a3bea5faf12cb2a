// window_probe "CAPTION" [click ID | select ID INDEX | key VK | hover ID INDEX]...
// Waits (up to 60 s) for a visible top-level window with the caption, applies
// the steps to its controls as a user would (button clicks, list selections,
// a key pressed on the control that has the focus, such as Tab: 9, the mouse
// resting on a list entry until its tooltip shows), waits until the window
// has handled them and prints its rectangle on the screen as WxH+X+Y, ready
// for cropping a screenshot. The mouse is parked in the screen's corner
// first, so that no tooltip shows unasked.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe CAPTION [click ID | select ID INDEX | key VK]...\n");
        return 2;
    }
    HWND w = nullptr;
    for (int i = 0; i < 3000 && !(w && IsWindowVisible(w)); ++i) {
        w = FindWindowW(nullptr, argv[1]);
        if (!(w && IsWindowVisible(w))) Sleep(20);
    }
    if (!w || !IsWindowVisible(w)) {
        std::fprintf(stderr, "window_probe: no visible window \"%ls\"\n", argv[1]);
        return 1;
    }
    SetCursorPos(0, 0);
    for (int i = 2; i < argc; ++i) {
        if (!wcscmp(argv[i], L"hover") && i + 2 < argc) {
            HWND list = GetDlgItem(w, _wtoi(argv[i + 1]));
            RECT item{};
            WPARAM index = static_cast<WPARAM>(_wtoi(argv[i + 2]));
            SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
            POINT at{item.left + 12, (item.top + item.bottom) / 2};
            // The move as the list receives it, too: inside a Wine desktop a
            // moved cursor alone need not reach the window.
            PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
            ClientToScreen(list, &at);
            SetCursorPos(at.x, at.y);
            i += 2;
            // Until the tooltip of the window's process shows.
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            for (int k = 0; k < 500; ++k) {
                HWND tip = nullptr;
                while ((tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr))) {
                    DWORD owner = 0;
                    GetWindowThreadProcessId(tip, &owner);
                    if (owner == pid && IsWindowVisible(tip) && SendMessageW(tip, WM_GETTEXTLENGTH, 0, 0) > 0) break;
                }
                if (tip) break;
                Sleep(20);
                if (k == 499) std::fprintf(stderr, "window_probe: no tooltip showed\n");
            }
        } else if (!wcscmp(argv[i], L"click") && i + 1 < argc) {
            SendMessageW(GetDlgItem(w, _wtoi(argv[++i])), BM_CLICK, 0, 0);
        } else if (!wcscmp(argv[i], L"select") && i + 2 < argc) {
            HWND list = GetDlgItem(w, _wtoi(argv[i + 1]));
            SendMessageW(list, LB_SETSEL, TRUE, _wtoi(argv[i + 2]));
            i += 2;
        } else if (!wcscmp(argv[i], L"key") && i + 1 < argc) {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info);
            HWND target = info.hwndFocus ? info.hwndFocus : w;
            WPARAM vk = static_cast<WPARAM>(_wtoi(argv[++i]));
            PostMessageW(target, WM_KEYDOWN, vk, 1);
            PostMessageW(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
            // Handled (and the focus moved) before the next step looks for the focus.
            DWORD_PTR done;
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &done);
        } else {
            std::fprintf(stderr, "window_probe: unknown step %ls\n", argv[i]);
            return 2;
        }
    }
    // Everything sent so far has been handled once this returns; then the
    // window gets time to paint.
    DWORD_PTR result;
    SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    RECT r;
    GetWindowRect(w, &r);
    std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    return 0;
}
