// drowsel.exe end to end: started as its own process, driven through the
// messages its hidden window receives and through real key presses, observed
// from outside. The popup menu belongs to drowsel's process, whose menu
// handles Wine does not let this process query, so the menu is checked by what
// it draws and by what it does with keys.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "drowsel_process.h"
#include "menu_picture.h"
#include "test_windows.h"

namespace drowsel_test {
namespace {

constexpr UINT TrayCallback = WM_USER + 1;

WPARAM HotKeyAtom() { return GlobalFindAtomA("Hotkey1"); }

bool CtrlMIsFree() {
    if (!RegisterHotKey(nullptr, 0x5A5A, MOD_CONTROL, 'M')) return false;
    UnregisterHotKey(nullptr, 0x5A5A);
    return true;
}

HWND OpenMenuWindow(DWORD processId) {
    HWND menu = FindWindowOfProcess(L"#32768", processId);
    return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

HWND WaitForMenu(const DrowselProcess& drowsel) {
    HWND menu = nullptr;
    WaitFor([&] { return (menu = OpenMenuWindow(drowsel.Id())) != nullptr; }, 20);
    return menu;
}

void PostKey(HWND window, WPARAM key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// Opens the tray menu and closes it again with Escape. Since drowsel handles
// its posted messages in order, an open menu proves that everything posted
// before has been handled. False when the menu never opened.
bool MenuBarrier(const DrowselProcess& drowsel) {
    drowsel.Post(TrayCallback, 0, WM_RBUTTONDOWN);
    const HWND menu = WaitForMenu(drowsel);
    if (menu == nullptr) return false;
    PostKey(menu, VK_ESCAPE);
    return WaitFor([&] { return OpenMenuWindow(drowsel.Id()) == nullptr; });
}

// Presses keys through the input path, as a user would.
void Press(std::initializer_list<WORD> keys) {
    std::vector<INPUT> input;
    for (WORD k : keys) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        input.push_back(i);
    }
    for (auto k = keys.end(); k != keys.begin();) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *--k;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(i);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

bool EndsWithZero(DrowselProcess& drowsel) {
    DWORD code = 12345;
    const bool ended = drowsel.WaitForExit(&code);
    EXPECT_TRUE(ended) << "drowsel still running";
    EXPECT_EQ(code, 0u);
    return ended && code == 0;
}

TEST(Drowsel, MainWindowIsHiddenToolWindowOfItsClass) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    const HWND w = drowsel.Window();
    // The icon comes after Ctrl+M, last before the loop.
    EXPECT_TRUE(WaitFor([&] { return TrayIconPresent(w); }));
    char text[100] = {};
    GetWindowTextA(w, text, sizeof text);
    EXPECT_STREQ(text, "Drowsel by the zindle team");
    EXPECT_EQ(GetClassLongPtrA(w, GCL_STYLE), static_cast<ULONG_PTR>(CS_CLASSDC | CS_PARENTDC));
    const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << std::hex << exStyle;
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW) << std::hex << exStyle;
    const LONG style = GetWindowLongA(w, GWL_STYLE);
    // The platform adds the caption and sibling clipping to an overlapped window.
    EXPECT_EQ(style & ~(WS_CAPTION | WS_CLIPSIBLINGS), WS_SYSMENU) << std::hex << style;
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, 210);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetParent(w), nullptr);
    EXPECT_NE(HotKeyAtom(), 0u) << "the atom Hotkey1 was not added";
    EXPECT_FALSE(CtrlMIsFree()) << "drowsel does not hold Ctrl+M";
}

TEST(Drowsel, HotKeyMessageMinimisesOnlyGameWindows) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    TestWindows windows(
        {{"Enemy Territory", true}, {"Enemy TerritoryX", true}, {"Enemy Terr", true}, {"xEnemy Territory", true}});
    TestWindows hiddenGame({{"Enemy Territory", false}});  // same class, never shown
    ASSERT_TRUE(windows.Created());
    ASSERT_TRUE(hiddenGame.Created());
    const WPARAM atom = HotKeyAtom();
    ASSERT_NE(atom, 0u);

    // Other identifiers, then the right one with the usual key data.
    drowsel.Post(WM_HOTKEY, atom + 1, 0);
    drowsel.Post(WM_HOTKEY, 0, 0);
    drowsel.Post(WM_HOTKEY, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(MenuBarrier(drowsel));
    for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_FALSE(IsIconic(windows[i])) << "window " << i;
    EXPECT_FALSE(IsIconic(hiddenGame[0]));

    drowsel.Post(WM_HOTKEY, atom, MAKELPARAM(MOD_CONTROL, 'M'));
    ASSERT_TRUE(MenuBarrier(drowsel));
    EXPECT_TRUE(IsIconic(windows[0]));
    EXPECT_TRUE(IsIconic(windows[1]));
    EXPECT_FALSE(IsIconic(windows[2]));
    EXPECT_FALSE(IsIconic(windows[3]));
    // A hidden game window stays hidden: no minimised button appears for it.
    EXPECT_FALSE(IsIconic(hiddenGame[0]));
    EXPECT_FALSE(IsWindowVisible(hiddenGame[0]));
    EXPECT_FALSE(IsWindowVisible(drowsel.Window()));

    // Already minimised windows stay so; a restored one is minimised again by
    // the next press.
    windows.Restore(0);
    ASSERT_TRUE(WaitFor([&] { return !IsIconic(windows[0]); }));
    drowsel.Post(WM_HOTKEY, atom, MAKELPARAM(MOD_CONTROL, 'M'));
    ASSERT_TRUE(MenuBarrier(drowsel));
    EXPECT_TRUE(IsIconic(windows[0]));
    EXPECT_TRUE(IsIconic(windows[1]));
    EXPECT_FALSE(IsWindowVisible(hiddenGame[0]));
    EXPECT_FALSE(IsIconic(windows[2]));
    EXPECT_TRUE(drowsel.Running());
}

TEST(Drowsel, CtrlMKeyPressMinimisesButOtherCombinationsDoNot) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    TestWindows windows({{"Enemy Territory", true}});
    ASSERT_TRUE(windows.Created());

    Press({'M'});
    Press({VK_CONTROL, VK_SHIFT, 'M'});
    Press({VK_MENU, 'M'});
    Press({VK_CONTROL, 'N'});
    ASSERT_TRUE(MenuBarrier(drowsel));
    EXPECT_FALSE(IsIconic(windows[0]));

    Press({VK_CONTROL, 'M'});
    EXPECT_TRUE(WaitFor([&] { return IsIconic(windows[0]) != FALSE; }));
}

TEST(Drowsel, QuitCommandEndsWithZeroAndReleasesCtrlM) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    ASSERT_FALSE(CtrlMIsFree());

    // Only the whole first parameter 1302 is Quit. Two menu barriers: if one
    // of these had posted the destroy message, the second menu could not open.
    drowsel.Post(WM_COMMAND, 0x10000 | 1302, 0);
    drowsel.Post(WM_COMMAND, 1301, 0);
    drowsel.Post(WM_COMMAND, 0, 0);
    drowsel.Post(WM_COMMAND, MAKEWPARAM(1302, 1), 0);
    ASSERT_TRUE(MenuBarrier(drowsel));
    ASSERT_TRUE(MenuBarrier(drowsel));
    ASSERT_TRUE(drowsel.Running());

    // Sent rather than posted, to read the command's result.
    DWORD_PTR result = 77;
    SendMessageTimeoutA(drowsel.Window(), WM_COMMAND, 1301, 0, SMTO_BLOCK, 20000, &result);
    EXPECT_EQ(result, 0u);

    drowsel.Post(WM_COMMAND, 1302, 0);
    ASSERT_TRUE(EndsWithZero(drowsel));
    EXPECT_TRUE(CtrlMIsFree());
}

TEST(Drowsel, MenuOpensOnRightButtonDownOnlyAtTheCursor) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    for (LPARAM mouse : {WM_RBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MOUSEMOVE})
        drowsel.Post(TrayCallback, 0, mouse);
    drowsel.Post(TrayCallback, WM_RBUTTONDOWN, 0);  // 516 in the wrong parameter
    // A barrier that opens no menu: a hot-key pass over a window of our own.
    TestWindows probe({{"Enemy Territory", true}});
    ASSERT_TRUE(probe.Created());
    drowsel.Post(WM_HOTKEY, HotKeyAtom(), 0);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(probe[0]) != FALSE; }));
    EXPECT_EQ(OpenMenuWindow(drowsel.Id()), nullptr);

    POINT cursor{};
    GetCursorPos(&cursor);
    drowsel.Post(TrayCallback, 0, WM_RBUTTONDOWN);
    const HWND menu = WaitForMenu(drowsel);
    ASSERT_NE(menu, nullptr);
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_EQ(r.top, cursor.y);
    EXPECT_NE(SendMessageA(menu, MN_GETHMENU, 0, 0), 0);
    EXPECT_FALSE(IsWindowVisible(drowsel.Window()));

    // Closing without a choice does nothing.
    PostKey(menu, VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return OpenMenuWindow(drowsel.Id()) == nullptr; }));
    ASSERT_TRUE(MenuBarrier(drowsel));
    EXPECT_TRUE(drowsel.Running());
}

TEST(Drowsel, MenuShowsThreeGreyedEntriesAndTwoSeparatorsBeforeQuit) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    drowsel.Post(TrayCallback, 0, WM_RBUTTONDOWN);
    HWND menu = WaitForMenu(drowsel);
    ASSERT_NE(menu, nullptr);
    // Let it finish drawing: the same picture twice in a row.
    std::string kinds, before;
    WaitFor([&] {
        before = kinds;
        kinds = MenuEntryKinds(menu);
        return !kinds.empty() && kinds == before;
    });
    EXPECT_EQ(kinds, "GSGGSE");

    // Down steps over the separators; the third step lands on the last greyed
    // entry, and Enter there chooses nothing.
    for (int step = 0; step < 3; ++step) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return OpenMenuWindow(drowsel.Id()) == nullptr; }));
    ASSERT_TRUE(MenuBarrier(drowsel));
    ASSERT_TRUE(drowsel.Running());

    // The fourth step reaches Quit.
    drowsel.Post(TrayCallback, 0, WM_RBUTTONDOWN);
    menu = WaitForMenu(drowsel);
    ASSERT_NE(menu, nullptr);
    for (int step = 0; step < 4; ++step) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
    ASSERT_TRUE(EndsWithZero(drowsel));
    EXPECT_TRUE(CtrlMIsFree());
}

TEST(Drowsel, QuitChosenByItsMnemonic) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    drowsel.Post(TrayCallback, 0, WM_RBUTTONDOWN);
    const HWND menu = WaitForMenu(drowsel);
    ASSERT_NE(menu, nullptr);
    PostMessageA(menu, WM_CHAR, 'q', 1);
    ASSERT_TRUE(EndsWithZero(drowsel));
}

TEST(Drowsel, CloseRequestEndsWithZeroAndReleasesCtrlM) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    drowsel.Post(WM_CLOSE, 0, 0);
    ASSERT_TRUE(EndsWithZero(drowsel));
    EXPECT_TRUE(CtrlMIsFree());
}

TEST(Drowsel, QuitMessageEndsWithZero) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    drowsel.Post(WM_QUIT, 0, 0);
    ASSERT_TRUE(EndsWithZero(drowsel));
}

// A restarted shell knows no icons and announces its task bar; drowsel adds its
// icon again. The announcement also comes with the icon still in place.
TEST(Drowsel, IconComesBackWhenTheTaskBarAnnouncesItself) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    const HWND w = drowsel.Window();
    ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(w); }));
    TestWindows iconOwner({{"drowsel test icon owner", false}});
    ASSERT_TRUE(iconOwner.Created());
    const OtherTrayIcon other(iconOwner[0]);  // keeps Wine's tray window up, so deleting is quick

    NOTIFYICONDATAA lost{};
    lost.cbSize = NOTIFYICONDATAA_V1_SIZE;
    lost.hWnd = w;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &lost));
    ASSERT_FALSE(TrayIconPresent(w));
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    drowsel.Post(taskbarCreated, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return TrayIconPresent(w); }));

    drowsel.Post(taskbarCreated, 0, 0);
    ASSERT_TRUE(MenuBarrier(drowsel));
    EXPECT_TRUE(TrayIconPresent(w));
}

TEST(Drowsel, SecondCopyPointsToTheFirstAndEndsWithZero) {
    DrowselProcess first;
    ASSERT_TRUE(first.Started());
    DrowselProcess second(DrowselProcess::Until::Started);
    ASSERT_TRUE(second.Started());
    const HWND box = WaitForNotice(second);
    ASSERT_NE(box, nullptr);
    const std::wstring text = NoticeText(box);
    EXPECT_NE(text.find(L"already running"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"notification area"), std::wstring::npos);
    // No window of its own, so no hot key and no icon either.
    EXPECT_EQ(FindWindowOfProcess(L"SMALLWIN", second.Id()), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(EndsWithZero(second));

    // The first copy keeps its icon and Ctrl+M.
    ASSERT_TRUE(first.Running());
    EXPECT_TRUE(TrayIconPresent(first.Window()));
    TestWindows windows({{"Enemy Territory", true}});
    ASSERT_TRUE(windows.Created());
    Press({VK_CONTROL, 'M'});
    EXPECT_TRUE(WaitFor([&] { return IsIconic(windows[0]) != FALSE; }));

    first.Post(WM_COMMAND, 1302, 0);
    ASSERT_TRUE(EndsWithZero(first));
    EXPECT_TRUE(CtrlMIsFree());
}

TEST(Drowsel, CtrlMHeldByAnotherProgramIsReportedAndNoIconStays) {
    constexpr int HeldId = 0x5A5B;
    ASSERT_TRUE(RegisterHotKey(nullptr, HeldId, MOD_CONTROL, 'M'));
    struct Release {
        ~Release() { UnregisterHotKey(nullptr, HeldId); }
    } release;

    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    const HWND box = WaitForNotice(drowsel);
    ASSERT_NE(box, nullptr);
    const std::wstring text = NoticeText(box);
    EXPECT_NE(text.find(L"Ctrl+M"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"another program"), std::wstring::npos);
    EXPECT_FALSE(TrayIconPresent(drowsel.Window()));

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0;
    ASSERT_TRUE(drowsel.WaitForExit(&code)) << "drowsel still running";
    EXPECT_NE(code, 0u);
}

// Position in the enumeration, top of the z-order first; -1 when not found.
int ZPosition(HWND window) {
    struct Search {
        HWND wanted;
        int at = 0;
        int found = -1;
    } search{window};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (w == s->wanted) s->found = s->at;
            ++s->at;
            return s->found < 0;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double SecondsSince(ULONGLONG start) { return (GetTickCount64() - start) / 1000.0; }

TEST(Drowsel, HungGameWindowHoldsUpNeitherOtherGameWindowsNorQuit) {
    DrowselProcess drowsel;
    ASSERT_TRUE(drowsel.Started());
    TestWindows below({{"Enemy Territory", true}});
    HungGameWindow hung;
    TestWindows above({{"Enemy Territory", true}});
    ASSERT_TRUE(below.Created());
    ASSERT_NE(hung.Window(), nullptr);
    ASSERT_TRUE(above.Created());
    // The pass meets the hung window between the two others.
    ASSERT_LT(ZPosition(above[0]), ZPosition(hung.Window()));
    ASSERT_LT(ZPosition(hung.Window()), ZPosition(below[0]));
    ASSERT_EQ(SendMessageTimeoutA(hung.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 200, nullptr), 0) << "not hung";

    ULONGLONG start = GetTickCount64();
    drowsel.Post(WM_HOTKEY, HotKeyAtom(), MAKELPARAM(MOD_CONTROL, 'M'));
    EXPECT_TRUE(WaitFor([&] { return IsIconic(above[0]) && IsIconic(below[0]); }, 10));
    std::printf("[ timing   ] both answering windows minimised %.3f s after the hot key\n", SecondsSince(start));
    EXPECT_FALSE(IsIconic(hung.Window()));  // it never took the command

    // drowsel still answers: a second press, the menu, and Quit.
    drowsel.Post(WM_HOTKEY, HotKeyAtom(), MAKELPARAM(MOD_CONTROL, 'M'));
    ASSERT_TRUE(MenuBarrier(drowsel));
    const OtherTrayIcon other(above[0]);  // so that Quit's icon removal is as quick as on a desktop in use
    ASSERT_TRUE(other.Added());
    start = GetTickCount64();
    drowsel.Post(WM_COMMAND, 1302, 0);
    DWORD code = 12345;
    ASSERT_TRUE(drowsel.WaitForExit(&code, 10)) << "drowsel still running";
    std::printf("[ timing   ] Quit ended drowsel %.3f s after the command\n", SecondsSince(start));
    EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace drowsel_test
