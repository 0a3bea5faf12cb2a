// End to end: the real zindle.exe at several DPIs and in a changed colour
// scheme, set in the user's registry before it starts (the system reads them
// as a program starts) and put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/form/rotation_controls.h"
#include "editor/form/rotation_ids.h"
#include "editor/form/tests/zindle_driver.h"
#include "program_version.h"

namespace zindle::test {
namespace {

// A string or DWORD value of the registry (HKCU unless told) set for the
// scope, then put back as it was.
class RegistrySetting {
public:
    RegistrySetting(const wchar_t* key, const wchar_t* name, HKEY root = HKEY_CURRENT_USER)
        : root_(root), key_(key), name_(name) {
        DWORD size = 0;
        had_ = RegGetValueW(root_, key_, name_, RRF_RT_ANY, &type_, nullptr, &size) == ERROR_SUCCESS;
        if (had_) {
            old_.resize(size);
            RegGetValueW(root_, key_, name_, RRF_RT_ANY, &type_, old_.data(), &size);
        }
    }
    ~RegistrySetting() {
        if (had_)
            RegSetKeyValueW(root_, key_, name_, type_, old_.data(), static_cast<DWORD>(old_.size()));
        else
            RegDeleteKeyValueW(root_, key_, name_);
    }
    void Set(DWORD value) { RegSetKeyValueW(root_, key_, name_, REG_DWORD, &value, sizeof value); }
    void Set(const std::wstring& value) {
        RegSetKeyValueW(root_, key_, name_, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

private:
    HKEY root_;
    const wchar_t* key_;
    const wchar_t* name_;
    bool had_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> old_;
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The message box of the process, however it is painted (the driver's
// WaitForBox also reads its icon, drawn for 96 DPI).
HWND WaitForMessageBox(DWORD pid) {
    HWND box = nullptr;
    WaitFor([&] { return (box = FindProcessWindow(pid, L"Zindle", L"#32770")) != nullptr; }, 30);
    return box;
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rectangles in pixels, whatever DPI this process was started at.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        DeleteZindleSettings();
    }
    void OpenTestFolder(ZindleProcess& app) {
        ASSERT_TRUE(app.OpenDirectoryEntry(L"c:\\", L"c:\\"));
        ASSERT_TRUE(app.OpenDirectoryEntry(folder.Name(), folder.Path()));
    }
    TestFolder folder;
};

TEST_F(DisplayTest, WindowTitleBarAndBoxesWithFortyNamesInsideTheWorkAreaAtEveryDpi) {
    // 40 unpacked maps that no package holds, and 40 packages that cannot be
    // read, for reasons of several kinds (a file of N bytes says "only N bytes").
    for (int i = 0; i < 40; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"missing_map_%02d.bsp", i);
        folder.AddFile(name);
        swprintf(name, 32, L"broken_package_%02d.pk3", i);
        folder.AddBytes(name, std::string(static_cast<size_t>(i % 25), 'x'));
    }
    RegistrySetting dpiSetting(L"Control Panel\\Desktop", L"LogPixels");
    for (UINT dpi : {96u, 120u, 144u, 192u}) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        dpiSetting.Set(static_cast<DWORD>(dpi));
        ZindleProcess app;
        ASSERT_TRUE(app.Start());
        RECT client{};
        GetClientRect(app.Main(), &client);
        ASSERT_EQ(client.right, MulDiv(kRotationWidth, static_cast<int>(dpi), 1440)) << "the window is at this DPI";
        const RECT work = WorkArea();
        RECT window{};
        GetWindowRect(app.Main(), &window);
        RECT caption{};
        TITLEBARINFO bar{};
        bar.cbSize = sizeof bar;
        GetTitleBarInfo(app.Main(), &bar);
        caption = bar.rcTitleBar;
        EXPECT_TRUE(window.left >= work.left && window.top >= work.top && caption.top >= work.top &&
                    caption.bottom <= work.bottom)
            << "title bar " << Show(caption) << ", window " << Show(window) << ", work area " << Show(work);

        OpenTestFolder(app);
        HWND comboEdit = app.ComboEdit(Combo1);
        ZindleProcess::Type(comboEdit, L"*");
        ZindleProcess::PressKey(comboEdit, VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return app.Items(List2).size() == 80; }, 10));
        SendMessageW(app.Ctl(List2), LB_SETSEL, TRUE, -1);

        // Add's refusal box: the 40 packages, grouped by reason.
        app.PostClick(Command2);
        HWND box = WaitForMessageBox(app.Pid());
        ASSERT_NE(box, nullptr);
        RECT r{};
        GetWindowRect(box, &r);
        EXPECT_TRUE(Inside(r, work)) << "Add's box " << Show(r) << ", work area " << Show(work);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
        ASSERT_EQ(app.Items(List1).size(), 40u);

        // WRITE Config's question: 40 missing maps, 40 unreadable packages.
        app.SetText(Text1, L"rot");
        app.PostClick(Command1);
        box = WaitForMessageBox(app.Pid());
        ASSERT_NE(box, nullptr);
        GetWindowRect(box, &r);
        EXPECT_TRUE(Inside(r, work)) << "the question " << Show(r) << ", work area " << Show(work);
        HWND no = GetDlgItem(box, IDNO);
        ASSERT_NE(no, nullptr);
        RECT button{};
        GetWindowRect(no, &button);
        EXPECT_TRUE(Inside(button, work)) << "No " << Show(button);
        PostMessageW(box, WM_COMMAND, IDNO, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
        EXPECT_FALSE(folder.Exists(L"rot.cfg"));
        EXPECT_TRUE(app.CloseAndWait());
    }
}

TEST_F(DisplayTest, LabelsCheckBoxOptionsAndFrameUseTheButtonTextColour) {
    // A dark scheme: light button text on a dark face, black window text.
    // Without a visual style, as Windows' high-contrast schemes run.
    RegistrySetting face(L"Control Panel\\Colors", L"ButtonFace"), text(L"Control Panel\\Colors", L"ButtonText"),
        windowText(L"Control Panel\\Colors", L"WindowText"),
        style(L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", L"ThemeActive");
    face.Set(L"48 48 56");
    text.Set(L"240 240 200");
    windowText.Set(L"0 0 0");
    style.Set(L"0");
    ZindleProcess app;
    ASSERT_TRUE(app.Start());
    const DWORD buttonText = 0xF0F0C8;  // as captured: 0x00RRGGBB
    for (int id : {Label1, Label2, Label3, Label4, Label5, Check1, Option1, Frame1}) {
        SCOPED_TRACE(id);
        RECT r{};
        GetWindowRect(app.Ctl(id), &r);
        size_t lit = 0;
        // The window may still be painting: wait until the caption shows.
        WaitFor(
            [&] {
                std::vector<DWORD> shot = CaptureScreen(r);
                lit = 0;
                for (DWORD px : shot) lit += (px & 0xFFFFFF) == buttonText;
                return lit >= 20;
            },
            10);
        EXPECT_GE(lit, 20u) << "the caption is drawn in the button-text colour";
    }
    EXPECT_TRUE(app.CloseAndWait());
}

TEST_F(DisplayTest, F1OpensTheGuideAndTheSystemMenuHasAbout) {
    // The system's viewer for .txt: this test's Wine prefix may lack the
    // association that every Windows has.
    RegistrySetting txt(L"Software\\Classes\\.txt", nullptr, HKEY_LOCAL_MACHINE);
    txt.Set(L"txtfile");
    ZindleProcess app;
    ASSERT_TRUE(app.Start());
    // The guide beside the program, in the system's viewer for .txt.
    ZindleProcess::PressKey(app.Ctl(List1), VK_F1);
    HWND viewer = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] {
            viewer = nullptr;
            EnumWindows(
                [](HWND w, LPARAM found) -> BOOL {
                    if (IsWindowVisible(w) && WindowTextOf(w).find(L"USER-GUIDE") != std::wstring::npos) {
                        *reinterpret_cast<HWND*>(found) = w;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&viewer));
            return viewer != nullptr;
        },
        30))
        << "no window showing USER-GUIDE.txt";
    if (viewer) PostMessageW(viewer, WM_CLOSE, 0, 0);

    // "About zindle…" names the version and where the guide is.
    PostMessageW(app.Main(), WM_SYSCOMMAND, 0x0110, 0);
    HWND about = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (about = FindProcessWindow(app.Pid(), L"About zindle", L"#32770")) != nullptr; }));
    std::wstring says;
    for (HWND c = GetWindow(about, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) says += WindowTextOf(c) + L"\n";
    EXPECT_NE(says.find(L"version " PROGRAM_VERSION_TEXT), std::wstring::npos) << testing::PrintToString(says);
    auto lower = [](std::wstring s) {
        CharLowerBuffW(s.data(), static_cast<DWORD>(s.size()));
        return s;
    };
    // Beside the program: in the bin folder of the build tree.
    EXPECT_NE(lower(says).find(L"\\bin\\user-guide.txt"), std::wstring::npos) << testing::PrintToString(says);
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(about); }));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
}  // namespace zindle::test
