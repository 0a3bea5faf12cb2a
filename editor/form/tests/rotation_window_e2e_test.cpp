// End to end: the real zindle.exe driven from this process through window
// messages, never by calling the window's code.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/form/rotation_ids.h"
#include "editor/form/tests/zindle_driver.h"
#include "rotation/tests/zip_reader.h"
#include "rotation/zip/zip_format.h"

namespace zindle::test {
namespace {

using Names = std::vector<std::wstring>;

// Every test starts from deleted settings and a freshly started program. The members are destroyed
// in reverse order, so app goes before folder.
class RotationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With no settings, the name box shows the first-run names (greshall.cfg, gresh) that
        // several tests compare against.
        DeleteZindleSettings();
        ASSERT_TRUE(app.Start()) << "no window \"Zindle Creator\" appeared";
    }
    // Opens the test folder from the drive root through the directory tree.
    void OpenTestFolder() {
        // Each call names the tree entry to open and the path expected afterwards. The test folder
        // is opened from the root because the tree lists it as a child of c:\.
        ASSERT_TRUE(app.OpenDirectoryEntry(L"c:\\", L"c:\\")) << "cannot go to the drive root";
        ASSERT_TRUE(app.OpenDirectoryEntry(folder.Name(), folder.Path())) << "test folder not in the tree";
    }
    // Builds the rotation list from stock names, one "Add" per name.
    void AddInOrder(const Names& names) {
        // Check1 adds the stock names to the file list, so oasis.pk3 and the like can be selected
        // without files. Adding one name at a time keeps the list in the argument's order, whereas
        // a single Add of several files follows the sorted file list.
        if (!app.Checked(Check1)) app.Click(Check1);
        for (const std::wstring& n : names) {
            app.SelectFiles({n});
            app.Click(Command2);
        }
    }
    // A missing box is recorded as a failure without ending the test, and an empty MessageBoxSeen
    // is returned. `what` only labels the failure.
    MessageBoxSeen ExpectBox(const wchar_t* what) {
        MessageBoxSeen box;
        EXPECT_TRUE(app.WaitForBox(box)) << "no box for " << testing::PrintToString(std::wstring(what));
        return box;
    }

    TestFolder folder;
    ZindleProcess app;
};

// Converts twips to pixels at 96 DPI, rounding halves up by adding 720, half of the 1440 twips to
// an inch. For example, 4812 twips gives (461952 + 720) / 1440 = 321 pixels.
int Px(int twips) { return (twips * 96 + 720) / 1440; }

// One row of the design table. Positions are relative to the main window's client area.
struct ExpectedControl {
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;        // nullptr: not checked
    int left, top, width, height;  // twips, as the window's design gives them
    bool visible;
};

// Checks the caption, border, icon resource, client size, centring, every control's class,
// caption, place and visibility, the initial state, and keyboard order.
TEST_F(RotationWindowTest, WindowAndControlsAsDesigned) {
    HWND main = app.Main();
    wchar_t caption[64];
    GetWindowTextW(main, caption, 64);
    EXPECT_STREQ(caption, L"Zindle Creator");

    LONG style = GetWindowLongW(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU) << "close box";
    // Only the system menu is allowed: no minimise or maximise box and no resizable frame.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) << "fixed dialog border";
    // The window icon, read from the program (Wine does not pass WM_GETICON
    // between processes): a picture for each size the title bar, the task
    // bar and Explorer ask for at 96 to 192 DPI, 32 bits a pixel.
    HMODULE exe = LoadLibraryExW(ZindleExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HRSRC group = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    // The group icon directory has a 6-byte header whose count is at byte 4, followed by 14-byte
    // entries with the width at byte 0, the height at byte 1 and the low byte of the bit count at
    // byte 6. Only low bytes are read, which holds for counts under 256.
    const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(exe, group)));
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    ASSERT_EQ(dir[4], std::size(sizes)) << "pictures";
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const BYTE* entry = dir + 6 + 14 * i;  // GRPICONDIRENTRY; 0 stands for 256
        EXPECT_EQ(entry[0] ? entry[0] : 256, sizes[i]) << "width of picture " << i;
        EXPECT_EQ(entry[1] ? entry[1] : 256, sizes[i]) << "height of picture " << i;
        EXPECT_EQ(entry[6], 32) << "bits per pixel of picture " << i;
    }
    FreeLibrary(exe);

    UINT dpi = GetDpiForWindow(main);
    // Every pixel expectation below comes from Px, which assumes 96 DPI.
    ASSERT_EQ(dpi, 96u) << "place checks below assume 96 DPI";
    RECT client;
    GetClientRect(main, &client);
    // The client area is 636 × 425 pixels at 96 DPI.
    EXPECT_EQ(client.right, 636);
    EXPECT_EQ(client.bottom, 425);

    RECT win, work;
    GetWindowRect(main, &win);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Sums of opposite edges are compared, so no halving is needed. A difference of at most 2
    // means the two centres are at most 1 pixel apart.
    EXPECT_LE(std::abs((win.left + win.right) - (work.left + work.right)), 2) << "centred horizontally";
    EXPECT_LE(std::abs((win.top + win.bottom) - (work.top + work.bottom)), 2) << "centred vertically";

    // The option buttons are placed relative to the frame. For example, Option1's left is 7440 +
    // 120 = 7560 twips, which is 504 pixels.
    const int frameLeft = 7440, frameTop = 120;
    // Text2 and Label6 start hidden because the window opens in a cycle style.
    const ExpectedControl expected[] = {
        {Drive1, L"ComboBox", nullptr, 120, 600, 4812, 315, true},
        {Dir1, L"ListBox", nullptr, 120, 1800, 2415, 3690, true},
        {Combo1, L"ComboBox", L"*.pk3", 5040, 600, 855, 315, true},
        {Label1, L"Static", L"Drive", 120, 360, 1095, 255, true},
        {Label2, L"Static", L"File type", 5040, 360, 1215, 255, true},
        {Label3, L"Static", L"Dir Tree", 120, 1560, 975, 255, true},
        {Command1, L"Button", L"WRITE Config", 2880, 5760, 1692, 492, true},
        {Text1, L"Edit", L"greshall.cfg", 6000, 600, 1095, 288, true},
        {Label5, L"Static", L"Config Name", 6000, 360, 1455, 255, true},
        {List1, L"ListBox", nullptr, 7440, 1800, 1935, 3765, true},
        {Command2, L"Button", L"Add", 6480, 1920, 735, 375, true},
        {Command4, L"Button", L"Exit", 5160, 5760, 1572, 492, true},
        {Label4, L"Static", L"List of maps", 7440, 1560, 1335, 255, true},
        {List2, L"ListBox", nullptr, 2760, 1800, 3495, 3765, true},
        {Label7, L"Static", L"c:\\*.pk3", 2760, 1560, 3375, 255, true},
        {Check1, L"Button", L"Add 6 orignal maps", 6360, 3720, 975, 615, true},
        {Command3, L"Button", L"Up", 6480, 4440, 735, 375, true},
        {Command5, L"Button", L"Down", 6480, 4920, 735, 375, true},
        {Frame1, L"Button", L"Rotation Style", 7440, 120, 1935, 1335, true},
        {Option1, L"Button", L"Objective Cycle", frameLeft + 120, frameTop + 240, 1455, 255, true},
        {Option2, L"Button", L"AB StopWatch", frameLeft + 120, frameTop + 480, 1455, 255, true},
        {Option3, L"Button", L"ABBAStopwatch", frameLeft + 120, frameTop + 720, 1695, 255, true},
        {Option4, L"Button", L"Campaign", frameLeft + 120, frameTop + 960, 1455, 255, true},
        {Text2, L"Edit", L"1", 6000, 1200, 1095, 285, false},
        {Label6, L"Static", L"map counter", 6000, 960, 1335, 255, false},
        {Command6, L"Button", L"Del", 6480, 3120, 735, 375, true},
        {Command7, L"Button", L"Clear", 6480, 2520, 735, 375, true},
    };
    for (const ExpectedControl& e : expected) {
        SCOPED_TRACE(e.id);
        HWND c = app.Ctl(e.id);
        ASSERT_NE(c, nullptr);
        wchar_t cls[64];
        GetClassNameW(c, cls, 64);
        EXPECT_STREQ(cls, e.windowClass);
        if (e.caption) {
            EXPECT_EQ(app.Text(e.id), e.caption);
        }
        RECT r;
        GetWindowRect(c, &r);
        // Converts the screen rectangle to the main window's client coordinates, treating the RECT
        // as two POINTs.
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, Px(e.left));
        EXPECT_EQ(r.top, Px(e.top));
        EXPECT_EQ(r.right - r.left, Px(e.width));
        EXPECT_EQ(r.bottom - r.top, Px(e.height));
        EXPECT_EQ(app.Visible(e.id), e.visible);
    }
    // VFzip1 has an id in the table but no window, so no control with that id exists.
    EXPECT_EQ(app.Ctl(VFzip1), nullptr) << "the zip component has no window";

    // Initial state.
    EXPECT_TRUE(app.Checked(Option1));
    EXPECT_FALSE(app.Checked(Option2) || app.Checked(Option3) || app.Checked(Option4));
    EXPECT_FALSE(app.Checked(Check1));
    EXPECT_EQ(app.Items(Combo1), Names{L"*.pk3"});
    EXPECT_TRUE(app.Items(List1).empty());
    LONG list2 = GetWindowLongW(app.Ctl(List2), GWL_STYLE), list1 = GetWindowLongW(app.Ctl(List1), GWL_STYLE);
    // The file list is sorted and takes extended multiple selection. The rotation list keeps the
    // order of insertion and holds one selection.
    EXPECT_TRUE((list2 & LBS_SORT) == LBS_SORT && (list2 & LBS_EXTENDEDSEL));
    EXPECT_FALSE((list1 & LBS_SORT) == LBS_SORT || (list1 & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)));

    // Tab order: the table's order, labels and frame skipped, the option group
    // entered once, the hidden counter skipped.
    const int tabOrder[] = {Drive1, Dir1,   Combo1,   Command1, Text1,   List1,    Command2, Command4,
                            List2,  Check1, Command3, Command5, Option1, Command6, Command7, Drive1};
    // The walk starts at Drive1 and takes 15 steps. The last one returning to Drive1 shows that
    // the order wraps around.
    HWND at = app.Ctl(Drive1);
    for (size_t i = 1; i < std::size(tabOrder); ++i) {
        at = GetNextDlgTabItem(main, at, FALSE);
        EXPECT_EQ(GetDlgCtrlID(at), tabOrder[i]) << "after tab stop " << i - 1;
    }
    // The arrow keys move within the four options only.
    HWND option = app.Ctl(Option1);
    // GetNextDlgGroupItem cycles Option1 to Option4 and back to Option1, so the group holds
    // exactly the four options.
    for (int id : {Option2, Option3, Option4, Option1}) {
        option = GetNextDlgGroupItem(main, option, FALSE);
        EXPECT_EQ(GetDlgCtrlID(option), id);
    }
}

TEST_F(RotationWindowTest, BrowserListsMatchingFilesSortedWithStockNames) {
    folder.AddFile(L"radar.pk3");
    folder.AddFile(L"Beta.pk3");
    folder.AddFile(L"alpha.pk3");
    // Hidden and system files, a text file outside the pattern, and a directory named like a
    // package must all stay out of the file list.
    folder.AddFile(L"hidden.pk3", FILE_ATTRIBUTE_HIDDEN);
    folder.AddFile(L"system.pk3", FILE_ATTRIBUTE_SYSTEM);
    folder.AddFile(L"notes.txt");
    folder.AddDirectory(L"sub.pk3");

    // At the drive root no second "\" is added.
    EXPECT_EQ(app.Text(Label7), L"c:\\*.pk3");
    OpenTestFolder();
    // The tree: the chain from the root, then the subdirectories.
    EXPECT_EQ(app.Items(Dir1), (Names{L"c:\\", folder.Name(), L"sub.pk3"}));

    // Sorted without regard to case: alpha, Beta, radar.
    const Names own = {L"alpha.pk3", L"Beta.pk3", L"radar.pk3"};
    EXPECT_EQ(app.Items(List2), own);

    app.Click(Check1);
    // The stock names are merged into the sorted list. radar.pk3 appears twice, once for the
    // folder's file and once as a stock name.
    EXPECT_EQ(app.Items(List2), (Names{L"alpha.pk3", L"battery.pk3", L"Beta.pk3", L"fueldump.pk3", L"goldrush.pk3",
                                       L"oasis.pk3", L"radar.pk3", L"radar.pk3", L"railgun.pk3"}));
    app.SelectFiles({L"alpha.pk3"});
    app.Click(Check1);
    // Each click of Check1 refreshes the file list, which also clears its selection.
    EXPECT_EQ(app.Items(List2), own) << "clearing the check box removes the stock names";
    EXPECT_TRUE(app.SelectedIndices(List2).empty()) << "a refresh leaves nothing selected";

    // A typed pattern takes effect at the next refresh only.
    HWND comboEdit = app.ComboEdit(Combo1);
    ASSERT_NE(comboEdit, nullptr);
    // Typing only changes the combo box's text. The label and the list keep the old pattern until
    // something refreshes them.
    ZindleProcess::Type(comboEdit, L"*");
    EXPECT_EQ(app.Text(Combo1), L"*");
    EXPECT_EQ(app.Items(List2), own);
    EXPECT_EQ(app.Text(Label7), folder.Path() + L"\\*.pk3");
    // Two clicks leave the check box as it was but refresh twice, picking up the typed pattern.
    app.Click(Check1);
    app.Click(Check1);
    EXPECT_EQ(app.Text(Label7), folder.Path() + L"\\*");
    EXPECT_EQ(app.Items(List2), (Names{L"alpha.pk3", L"Beta.pk3", L"notes.txt", L"radar.pk3"}));

    // Enter in the pattern box refreshes with the typed pattern at once.
    ZindleProcess::Type(comboEdit, L"*.txt");
    // Enter is sent to the combo box's edit field, which is what triggers the refresh.
    ZindleProcess::PressKey(comboEdit, VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return app.Text(Label7) == folder.Path() + L"\\*.txt"; }, 10))
        << testing::PrintToString(app.Text(Label7));
    EXPECT_EQ(app.Items(List2), Names{L"notes.txt"});
    EXPECT_EQ(app.Text(Combo1), L"*.txt");

    // Picking the pattern from the drop-down list (a click on its item)
    // refreshes with the picked text.
    SendMessageW(app.Ctl(Combo1), CB_SHOWDROPDOWN, TRUE, 0);
    HWND dropped = nullptr;
    // The drop-down list is a separate ComboLBox window owned by the program's process, so it is
    // searched for by process id.
    ASSERT_TRUE(WaitFor([&] { return (dropped = FindProcessWindow(app.Pid(), L"", L"ComboLBox")) != nullptr; }, 10));
    RECT item{};
    SendMessageW(dropped, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // Item 0 is the only pattern in the list, *.pk3. The click is posted at its centre as a press
    // and a release.
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(dropped, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(dropped, WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(WaitFor([&] { return app.Text(Label7) == folder.Path() + L"\\*.pk3"; }, 10))
        << testing::PrintToString(app.Text(Label7));
    EXPECT_EQ(app.Text(Combo1), L"*.pk3");
    EXPECT_EQ(app.Items(List2), own);

    // Into the subdirectory by double click, back to the folder with Enter.
    ASSERT_TRUE(app.OpenDirectoryEntry(L"sub.pk3", folder.Path() + L"\\sub.pk3", /*byDoubleClick=*/true));
    EXPECT_EQ(app.Items(Dir1), (Names{L"c:\\", folder.Name(), L"sub.pk3"}));
    EXPECT_TRUE(app.Items(List2).empty());
    ASSERT_TRUE(app.OpenDirectoryEntry(folder.Name(), folder.Path()));
    EXPECT_EQ(app.Items(List2), own);

    // A single highlight opens nothing.
    SendMessageW(app.Ctl(Dir1), LB_SETCURSEL, 0, 0);
    // Selecting an entry and sending LBN_SELCHANGE only highlights it. The path and the file list
    // change on a double click or Enter.
    SendMessageW(app.Main(), WM_COMMAND, MAKEWPARAM(Dir1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(app.Ctl(Dir1)));
    EXPECT_EQ(app.Text(Label7), folder.Path() + L"\\*.pk3");
}

// The directory is removed after the tree has listed it, so opening it fails. A stop box names it,
// and the path, the file list and the tree stay as they were.
TEST_F(RotationWindowTest, DirectoryThatCannotBeReadKeepsTheLastPath) {
    folder.AddFile(L"alpha.pk3");
    folder.AddDirectory(L"gone");
    OpenTestFolder();
    ASSERT_TRUE(RemoveDirectoryW((folder.Path() + L"\\gone").c_str()));
    HWND dir1 = app.Ctl(Dir1);
    // Searching from index −1 covers the whole list from the start.
    LRESULT i = SendMessageW(dir1, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"gone"));
    ASSERT_NE(i, LB_ERR);
    SendMessageW(dir1, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    // The message is posted, not sent, because the handler shows a modal box. A sent message would
    // not return until that box was closed.
    PostMessageW(app.Main(), WM_COMMAND, MAKEWPARAM(Dir1, LBN_DBLCLK), reinterpret_cast<LPARAM>(dir1));
    MessageBoxSeen box = ExpectBox(L"unreadable directory");
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    EXPECT_NE(box.text.find(L"gone"), std::wstring::npos) << testing::PrintToString(box.text);
    ASSERT_TRUE(app.DismissBox(box));
    EXPECT_EQ(app.Text(Label7), folder.Path() + L"\\*.pk3");
    EXPECT_EQ(app.Items(List2), Names{L"alpha.pk3"});
    EXPECT_EQ(app.Items(Dir1)[1], folder.Name());
}

// A package holding the given entries (each a few bytes).
std::string Package(const std::vector<std::string>& entries) {
    // Every entry holds the same four bytes. The default DosTime keeps the archive the same from
    // run to run.
    std::vector<ZipEntry> zip;
    for (const std::string& e : entries) zip.push_back({e, "data"});
    return BuildZipArchive(zip, DosTime{});
}

TEST_F(RotationWindowTest, AddAppendsSelectedEntriesInFileListOrder) {
    folder.AddBytes(L"radar.pk3", Package({"maps/radar.bsp"}));
    folder.AddBytes(L"battery.pk3", Package({"maps/battery.bsp"}));
    // abcd and ab are plain files, not packages. They are listed only once the pattern is "*".
    folder.AddFile(L"abcd");
    folder.AddFile(L"ab");
    OpenTestFolder();

    app.SelectFiles({L"radar.pk3", L"battery.pk3"});  // clicked in this order
    app.Click(Command2);
    // The files were selected radar first, but the maps come in file-list order: battery, then
    // radar.
    EXPECT_EQ(app.Items(List1), (Names{L"battery", L"radar"}));
    // Add leaves nothing selected in the file list.
    EXPECT_TRUE(app.SelectedIndices(List2).empty());

    // The rotation list's selection survives "Add"; the same file twice gives two entries.
    SendMessageW(app.Ctl(List1), LB_SETCURSEL, 1, 0);
    app.SelectFiles({L"radar.pk3"});
    app.Click(Command2);
    EXPECT_EQ(app.Items(List1), (Names{L"battery", L"radar", L"radar"}));
    EXPECT_EQ(app.CurSel(List1), 1);

    // With the pattern "*" typed, "Add" itself refreshes with it. A file name of
    // four characters would add an empty entry, which WRITE refuses, and a shorter
    // one is too short: both are skipped and named in one box.
    HWND comboEdit = app.ComboEdit(Combo1);
    ZindleProcess::Type(comboEdit, L"*");
    // With nothing selected, Add adds nothing but refreshes, so the typed "*" takes effect and
    // shows ab and abcd.
    app.Click(Command2);  // nothing selected: adds nothing, refreshes
    EXPECT_EQ(app.Items(List1).size(), 3u);
    // Sorted, the list is ab, abcd, battery.pk3, radar.pk3, so battery.pk3 is at index 2.
    EXPECT_EQ(app.Items(List2), (Names{L"ab", L"abcd", L"battery.pk3", L"radar.pk3"}));
    app.SelectFiles({L"radar.pk3", L"ab", L"abcd"});
    // Posted, because the box this Add raises is modal.
    app.PostClick(Command2);
    MessageBoxSeen box = ExpectBox(L"short entry");
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    EXPECT_NE(box.text.find(L"shorter than four characters:\r\nab"), std::wstring::npos)
        << testing::PrintToString(box.text);
    EXPECT_NE(box.text.find(L"abcd"), std::wstring::npos) << testing::PrintToString(box.text);
    ASSERT_TRUE(app.DismissBox(box));
    // Only radar was added. ab and abcd were named in the box and left out.
    EXPECT_EQ(app.Items(List1), (Names{L"battery", L"radar", L"radar", L"radar"}));
    EXPECT_TRUE(app.SelectedIndices(List2).empty());

    // A double click adds the entry clicked, and only that one.
    app.SelectFiles({L"radar.pk3"});
    // The double-clicked item is added, not the earlier selection of radar.pk3.
    app.DoubleClickItem(List2, 2);  // battery.pk3
    EXPECT_TRUE(WaitFor([&] { return app.Items(List1).size() == 5; }, 10));
    EXPECT_EQ(app.Items(List1).back(), L"battery");
    // After the program goes idle, the size is checked again to show that the double click did not
    // also add the selection.
    EXPECT_TRUE(app.WaitIdle());
    EXPECT_EQ(app.Items(List1).size(), 5u);
    EXPECT_TRUE(app.SelectedIndices(List2).empty()) << "the file list is refreshed, as by Add";
}

// The tooltip of the process on show, once its text holds `says`.
bool TipSays(DWORD pid, const std::wstring& says, std::wstring& seen) {
    // Polls for a tooltip window in the program's process. `seen` keeps the last text read, for
    // the failure message.
    return WaitFor(
        [&] {
            HWND tip = FindProcessWindow(pid, nullptr, L"tooltips_class32");
            seen = tip ? WindowTextOf(tip) : L"";
            return seen.find(says) != std::wstring::npos;
        },
        15);
}

TEST_F(RotationWindowTest, AddPutsInTheMapsEachPackageHoldsAndTheTooltipShowsThem) {
    struct Case {
        const wchar_t* file;
        std::string bytes;
        Names adds;             // in the package's order, spelt as it spells them
        const wchar_t* reason;  // the refusal box's heading for it, or nullptr
    };
    // broken.pk3 is 100 bytes and not a zip, and gresh1.pk3 holds only a campaign script.
    // mappack1.pk3 adds two maps but not its level shot, accepting a backslash path.
    // supplydepot.pk3 shows that an upper-case MAPS/ and .BSP count, with the map named as the
    // package spells it.
    const Case cases[] = {
        {L"broken.pk3", std::string(100, 'b'), {}, L"not a zip archive (no end record in its last 64 KiB)"},
        {L"gresh1.pk3", Package({"scripts/gresh1.campaign"}), {}, L"holds no map"},
        {L"mappack1.pk3",
         Package({"maps/et_ice.bsp", "levelshots/et_ice.tga", "maps\\Et_Beach.bsp"}),
         {L"et_ice", L"Et_Beach"},
         nullptr},
        {L"supplydepot.pk3", Package({"MAPS/supply.BSP"}), {L"supply"}, nullptr},
    };
    for (const Case& c : cases) folder.AddBytes(c.file, c.bytes);
    OpenTestFolder();

    // The tooltip says what the package under the mouse holds, or why it holds none.
    const std::pair<const wchar_t*, std::wstring> tips[] = {
        {L"mappack1.pk3", L"mappack1.pk3 holds 2 maps: et_ice, Et_Beach"},
        {L"broken.pk3", L"broken.pk3 cannot be read: not a zip archive"},
        {L"gresh1.pk3", L"gresh1.pk3 holds no map"},
    };
    HWND list2 = app.Ctl(List2);
    // The real cursor is moved over each item, because the tooltip follows the mouse, not the
    // selection.
    for (const auto& [file, says] : tips) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(file)));
        LRESULT i = SendMessageW(list2, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(file));
        ASSERT_NE(i, LB_ERR);
        RECT item{};
        SendMessageW(list2, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(list2, &at);
        SetCursorPos(at.x, at.y);
        std::wstring seen;
        EXPECT_TRUE(TipSays(app.Pid(), says, seen)) << testing::PrintToString(seen);
    }
    // Moves the cursor away so that a tooltip left on show does not cover the boxes that follow.
    SetCursorPos(0, 0);

    // An index of −1 selects every item in the list.
    SendMessageW(list2, LB_SETSEL, TRUE, -1);
    app.PostClick(Command2);
    MessageBoxSeen box = ExpectBox(L"packages that add nothing");
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    Names added;
    for (const Case& c : cases) {
        added.insert(added.end(), c.adds.begin(), c.adds.end());
        // A refused package appears in the box as its reason line followed by its file name. An
        // accepted package is not mentioned at all.
        if (c.reason) {
            EXPECT_NE(box.text.find(std::wstring(c.reason) + L":\r\n" + c.file), std::wstring::npos)
                << testing::PrintToString(box.text);
        } else {
            EXPECT_EQ(box.text.find(c.file), std::wstring::npos) << testing::PrintToString(box.text);
        }
    }
    ASSERT_TRUE(app.DismissBox(box));
    // The cases are already in sorted file-list order, so joining their maps in case order gives
    // the expected list.
    EXPECT_EQ(app.Items(List1), added) << "file-list order, each package's maps in its own order";
}

TEST_F(RotationWindowTest, AddLeavesOutWhatWriteWouldRefuseAndNamesThemInOneBox) {
    folder.AddFile(L"ok.bsp");
    folder.AddFile(L"my map.bsp");
    folder.AddFile(L"semi;colon.bsp");
    folder.AddFile(L"sn\x2603w.bsp");  // no single-byte code page holds the snowman
    folder.AddFile(L"ab");
    OpenTestFolder();
    // Files that are not packages (unpacked maps) add their names as they are.
    HWND comboEdit = app.ComboEdit(Combo1);
    ZindleProcess::Type(comboEdit, L"*");
    ZindleProcess::PressKey(comboEdit, VK_RETURN);
    // Five files: ab, my map.bsp, ok.bsp, semi;colon.bsp and the snowman file.
    ASSERT_TRUE(WaitFor([&] { return app.Items(List2).size() == 5; }, 10));
    SendMessageW(app.Ctl(List2), LB_SETSEL, TRUE, -1);
    app.PostClick(Command2);
    MessageBoxSeen box = ExpectBox(L"refused entries");
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    // Whether the snowman name can be written depends on the ANSI code page. Under UTF-8 the entry
    // is accepted; otherwise it is refused.
    const bool codePageHasSnowman = GetACP() == CP_UTF8;
    // Every refused entry is named, under a heading of its reason (the
    // wording of the writer's reasons is the writer's own).
    for (const wchar_t* named : {L"\r\nab", L"my map.bsp", L"semi;colon.bsp", L"shorter than four characters:"})
        EXPECT_NE(box.text.find(named), std::wstring::npos) << testing::PrintToString(std::wstring(named));
    if (!codePageHasSnowman) {
        EXPECT_NE(box.text.find(L"sn\x2603w.bsp"), std::wstring::npos);
    }
    // ok.bsp passes every check, so it must not appear among the refused entries.
    EXPECT_EQ(box.text.find(L"ok.bsp"), std::wstring::npos) << testing::PrintToString(box.text);
    ASSERT_TRUE(app.DismissBox(box));
    EXPECT_TRUE(app.WaitIdle());
    // After the one box is closed, no second box follows.
    EXPECT_EQ(app.AnyBox(), nullptr) << "one box for all of them";
    EXPECT_EQ(app.Items(List1), codePageHasSnowman ? (Names{L"ok", L"sn\x2603w"}) : Names{L"ok"});
}

TEST_F(RotationWindowTest, UpDownDelClear) {
    OpenTestFolder();
    AddInOrder({L"oasis.pk3", L"radar.pk3", L"goldrush.pk3"});
    ASSERT_EQ(app.Items(List1), (Names{L"oasis", L"radar", L"goldrush"}));

    struct Step {
        const char* what;
        int select;  // -2: leave the selection as it is; -1: none
        int button;
        Names list;
        int selected;
    };
    // The steps run in order on one list, each starting from the state the previous step left. For
    // example, "Up on the first entry" keeps radar selected at 0.
    const Step steps[] = {
        {"Down with nothing selected", -1, Command5, {L"oasis", L"radar", L"goldrush"}, -1},
        {"Up with nothing selected", -1, Command3, {L"oasis", L"radar", L"goldrush"}, -1},
        {"Up on radar", 1, Command3, {L"radar", L"oasis", L"goldrush"}, 0},
        {"Up on the first entry", -2, Command3, {L"radar", L"oasis", L"goldrush"}, 0},
        {"Down on radar", -2, Command5, {L"oasis", L"radar", L"goldrush"}, 1},
        {"Down on the last entry", 2, Command5, {L"oasis", L"radar", L"goldrush"}, 2},
        {"Del on the middle entry: the next one takes its place", 1, Command6, {L"oasis", L"goldrush"}, 1},
        {"Del again: the new last one", -2, Command6, {L"oasis"}, 0},
        {"Clear", 0, Command7, {}, -1},
        {"Clear on the empty list", -2, Command7, {}, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // An index of −1 clears the selection.
        if (s.select != -2) SendMessageW(app.Ctl(List1), LB_SETCURSEL, static_cast<WPARAM>(s.select), 0);
        app.Click(s.button);
        EXPECT_EQ(app.Items(List1), s.list);
        EXPECT_EQ(app.CurSel(List1), s.selected);
    }

    // The Delete key in the list removes the selected map, as "Del" does,
    // and selects the one that took its place: Delete twice removes two.
    AddInOrder({L"oasis.pk3", L"radar.pk3", L"battery.pk3"});
    SendMessageW(app.Ctl(List1), LB_SETCURSEL, 0, 0);
    ZindleProcess::PressKey(app.Ctl(List1), VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return app.Items(List1) == Names{L"radar", L"battery"}; }, 10));
    EXPECT_EQ(app.CurSel(List1), 0);
    ZindleProcess::PressKey(app.Ctl(List1), VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return app.Items(List1) == Names{L"battery"}; }, 10));
    EXPECT_EQ(app.CurSel(List1), 0);
    ZindleProcess::PressKey(app.Ctl(List1), VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return app.Items(List1).empty(); }, 10));
    EXPECT_EQ(app.CurSel(List1), -1);
    ZindleProcess::PressKey(app.Ctl(List1), VK_DELETE);
    // Nothing can be waited for on the empty list, so waiting for idle and finding no change is
    // the check.
    EXPECT_TRUE(app.WaitIdle()) << "Delete on the empty list does nothing";
}

TEST_F(RotationWindowTest, WriteConfigInEachCycleStyle) {
    OpenTestFolder();
    AddInOrder({L"oasis.pk3", L"battery.pk3", L"goldrush.pk3"});
    struct Case {
        int option;
        const wchar_t* word;
        std::string script;
    };
    // Objective Cycle plays game type 2 with one entry for each map. The stopwatch styles play
    // type 3, AB with two entries for each map and ABBA with four, so 3 maps give 6 and 12
    // entries. The last entry's nextmap returns to d1.
    const Case cases[] = {
        {Option1, L"Objective Cycle",
         "set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d2\"\r\n"
         "set d2 \"set g_gametype 2 ; map battery ; set nextmap vstr d3\"\r\n"
         "set d3 \"set g_gametype 2 ; map goldrush ; set nextmap vstr d1\"\r\n"
         "vstr d1\r\n"},
        {Option2, L"AB StopWatch",
         "set d1 \"set g_gametype 3 ; map oasis ; set nextmap vstr d2 ; sets StopwatchRound 1;\"\r\n"
         "set d2 \"map_restart 0; set nextmap vstr d3 ; sets StopwatchRound 2;\"\r\n"
         "set d3 \"set g_gametype 3 ; map battery ; set nextmap vstr d4 ; sets StopwatchRound 1;\"\r\n"
         "set d4 \"map_restart 0; set nextmap vstr d5 ; sets StopwatchRound 2;\"\r\n"
         "set d5 \"set g_gametype 3 ; map goldrush ; set nextmap vstr d6 ; sets StopwatchRound 1;\"\r\n"
         "set d6 \"map_restart 0; set nextmap vstr d1 ; sets StopwatchRound 2;\"\r\n"
         "vstr d1\r\n"},
        {Option3, L"ABBA StopWatch",
         "set d1 \"set g_gametype 3 ; map oasis ; set nextmap vstr d2 ; sets StopwatchRound 1;\"\r\n"
         "set d2 \"map_restart 0; set nextmap vstr d3 ; sets StopwatchRound 2;\"\r\n"
         "set d3 \"map_restart 0; set nextmap vstr d4 ; sets StopwatchRound 3;\"\r\n"
         "set d4 \"map_restart 0; set nextmap vstr d5 ; sets StopwatchRound 4;\"\r\n"
         "set d5 \"set g_gametype 3 ; map battery ; set nextmap vstr d6 ; sets StopwatchRound 1;\"\r\n"
         "set d6 \"map_restart 0; set nextmap vstr d7 ; sets StopwatchRound 2;\"\r\n"
         "set d7 \"map_restart 0; set nextmap vstr d8 ; sets StopwatchRound 3;\"\r\n"
         "set d8 \"map_restart 0; set nextmap vstr d9 ; sets StopwatchRound 4;\"\r\n"
         "set d9 \"set g_gametype 3 ; map goldrush ; set nextmap vstr d10 ; sets StopwatchRound 1;\"\r\n"
         "set d10 \"map_restart 0; set nextmap vstr d11 ; sets StopwatchRound 2;\"\r\n"
         "set d11 \"map_restart 0; set nextmap vstr d12 ; sets StopwatchRound 3;\"\r\n"
         "set d12 \"map_restart 0; set nextmap vstr d1 ; sets StopwatchRound 4;\"\r\n"
         "vstr d1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.word)));
        app.Click(c.option);
        // The counter stays hidden in every cycle style.
        EXPECT_FALSE(app.Visible(Text2));
        // The name is typed with capitals, and the file is read back as greshall.cfg. Windows file
        // names ignore case, while the notice shows the name as typed.
        app.SetText(Text1, L"GreshAll.cfg");
        app.PostClick(Command1);
        MessageBoxSeen box = ExpectBox(c.word);
        EXPECT_FALSE(box.hasEdit) << "the cycle styles ask nothing";
        EXPECT_EQ(box.caption, L"Zindle");
        // The notice names the style, then the full path of the written script, with no ".cfg"
        // added to a name that already has one.
        EXPECT_EQ(box.text, std::wstring(c.word) + L"\r\n\r\n" + folder.Path() + L"\\GreshAll.cfg\r\nHas Been Created");
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        ASSERT_TRUE(app.DismissBox(box));
        EXPECT_EQ(folder.ReadFileBytes(L"greshall.cfg"), c.script);
        // Writing reads the list and leaves it unchanged.
        EXPECT_EQ(app.Items(List1), (Names{L"oasis", L"battery", L"goldrush"}));
    }
}

TEST_F(RotationWindowTest, WriteConfigCampaignAsksDescriptionAndPacksDefinition) {
    OpenTestFolder();
    AddInOrder({L"oasis.pk3", L"battery.pk3", L"goldrush.pk3"});
    // AddInOrder turned the stock names on, and this click turns them off. The folder holds no
    // files yet, so the file list becomes empty.
    app.Click(Check1);  // stock names off: the file list shows the folder only
    app.Click(Option4);
    EXPECT_TRUE(app.Visible(Text2) && app.Visible(Label6));
    // On first run the campaign name is gresh and the counter is 1.
    EXPECT_EQ(app.Text(Text1), L"gresh");
    EXPECT_EQ(app.Text(Text2), L"1");

    struct Case {
        const wchar_t* number;
        const wchar_t* answer;
        const char* descriptionLine;
    };
    // The description is written as the answer, then "**", then the numbered maps joined by "*".
    // An empty answer still gives the "**" and the maps.
    const Case cases[] = {
        {L"1", L"Test", "        description            \"Test**1. oasis*2. battery*3. goldrush\""},
        {L"2", L"", "        description            \"**1. oasis*2. battery*3. goldrush\""},  // OK, nothing typed
    };
    for (const Case& c : cases) {
        std::wstring id = std::wstring(L"gresh") + c.number;
        SCOPED_TRACE(testing::PrintToString(id));
        app.SetText(Text2, c.number);
        app.PostClick(Command1);
        MessageBoxSeen prompt = ExpectBox(L"description prompt");
        ASSERT_TRUE(prompt.hasEdit);
        EXPECT_EQ(prompt.caption, L"Zindle");
        EXPECT_EQ(prompt.text, L"Enter Campain Description");
        HWND edit = GetDlgItem(prompt.window, 1002);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(GetWindowTextLengthW(edit), 0) << "empty default";
        ZindleProcess::Type(edit, c.answer);
        // Enter in the edit field accepts the prompt, as OK would.
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(prompt.window); }));

        MessageBoxSeen box = ExpectBox(L"campaign notice");
        std::wstring d = folder.Path() + L"\\";
        // The package is named by the name box's text followed by the counter. The script keeps
        // the plain name, and the notice tells the user to exec it.
        EXPECT_EQ(box.text, L"Campaign\r\n\r\n" + d + id + L".pk3 \r\n" + d +
                                L"gresh.cfg\r\nyou must exec gresh.cfg In your server.cfg file\r\nHas Been Created");
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        ASSERT_TRUE(app.DismissBox(box));

        // The counter holds only ASCII digits, so each wide character can be narrowed one for one.
        std::string n(c.number, c.number + wcslen(c.number));
        // d_initial sets game type 4 and loads the first map before starting the campaign. d1
        // restarts the same campaign, cmpgn_gresh followed by the counter.
        EXPECT_EQ(folder.ReadFileBytes(L"gresh.cfg"),
                  "set d1 \"campaign cmpgn_gresh" + n +
                      " ; set nextcampaign vstr d1\"\r\n"
                      "set d_initial \"set g_gametype 4 ; map oasis ; campaign cmpgn_gresh" +
                      n +
                      " ; set nextcampaign vstr d1\"\r\n"
                      "vstr d_initial\r\n");
        // The package holds exactly one entry, the campaign definition. Only the end of its name
        // is checked, so its folder inside the archive does not matter.
        std::map<std::string, ReadEntry> entries = ReadZipChecked(folder.ReadFileBytes(id + L".pk3"));
        ASSERT_EQ(entries.size(), 1u);
        const std::string& name = entries.begin()->first;
        std::string suffix = "gresh" + n + ".campaign";
        // The min keeps substr in range if the name is shorter than the suffix, in which case the
        // whole name is compared and the check fails.
        EXPECT_EQ(name.substr(name.size() - std::min(name.size(), suffix.size())), suffix);
        EXPECT_EQ(entries.begin()->second.data,
                  "{\r\n"
                  "        name                   \"gresh" +
                      n +
                      "\"\r\n"
                      "        shortname              \"cmpgn_gresh" +
                      n + "\"\r\n" + c.descriptionLine +
                      "\r\n"
                      "        maps                   \"oasis;battery;goldrush\"\r\n"
                      "        mapTC                  374 374\r\n"
                      "        type                   \"wolfmp\"\r\n"
                      "}\r\n");
        // The scratch scripts directory is checked directly at c:\scripts.
        EXPECT_EQ(GetFileAttributesW(L"c:\\scripts"), INVALID_FILE_ATTRIBUTES) << "scratch directory removed";
        // The file list is not refreshed by the write.
        EXPECT_TRUE(app.Items(List2).empty());
    }
    // Two clicks refresh the list without changing the check box, and the two packages appear.
    app.Click(Check1);
    app.Click(Check1);
    EXPECT_EQ(app.Items(List2), (Names{L"gresh1.pk3", L"gresh2.pk3"})) << "shown at the next refresh";
}

// A campaign of two stock maps in the test folder, and the steps of writing it.
class CampaignWriteTest : public RotationWindowTest {
protected:
    // The base SetUp runs first (settings deleted, program started), then a two-map campaign is
    // built with the counter at its default of 1.
    void SetUp() override {
        RotationWindowTest::SetUp();
        OpenTestFolder();
        AddInOrder({L"oasis.pk3", L"battery.pk3"});
        app.Click(Option4);
    }
    // Answers the description prompt with Enter and returns the box that follows, which is
    // expected to be the campaign notice.
    MessageBoxSeen AnswerPrompt(const wchar_t* description) {
        MessageBoxSeen prompt = ExpectBox(L"description prompt");
        EXPECT_TRUE(prompt.hasEdit);
        HWND edit = GetDlgItem(prompt.window, 1002);
        ZindleProcess::Type(edit, description);
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(prompt.window); }));
        return ExpectBox(L"campaign notice");
    }
    // The first write uses counter 1, so gresh1.pk3 exists afterwards and a later write with that
    // counter asks first.
    void WriteFirst() {
        app.PostClick(Command1);
        MessageBoxSeen box = AnswerPrompt(L"first");
        EXPECT_NE(box.text.find(L"Has Been Created"), std::wstring::npos) << testing::PrintToString(box.text);
        ASSERT_TRUE(app.DismissBox(box));
        ASSERT_TRUE(folder.Exists(L"gresh1.pk3"));
    }
    // Returns the data of the entry that comes first in name order, or an empty string for an
    // empty archive.
    std::string DefinitionIn(const std::wstring& package) {
        std::map<std::string, ReadEntry> entries = ReadZipChecked(folder.ReadFileBytes(package));
        return entries.empty() ? "" : entries.begin()->second.data;
    }
};

TEST_F(CampaignWriteTest, CancelAndEscapeAtTheDescriptionWriteNothing) {
    WriteFirst();
    const auto before = folder.Contents();
    struct Case {
        const char* what;
        const wchar_t* number;
        bool earlierPackage;  // the counter was used: the package question comes first
        bool byEscape;
    };
    // Counter 2 has no package yet, so the prompt comes at once. Counter 1 was used, so the Yes to
    // replace comes first, and cancelling the prompt afterwards must still write nothing.
    for (const Case& c :
         {Case{"Escape, new counter", L"2", false, true}, Case{"Cancel, counter used", L"1", true, false}}) {
        SCOPED_TRACE(c.what);
        app.SetText(Text2, c.number);
        app.PostClick(Command1);
        if (c.earlierPackage) {
            MessageBoxSeen question = ExpectBox(L"package question");
            ASSERT_FALSE(question.hasEdit);
            ASSERT_TRUE(app.AnswerBox(question, IDYES));
        }
        MessageBoxSeen prompt = ExpectBox(L"description prompt");
        ASSERT_TRUE(prompt.hasEdit);
        HWND edit = GetDlgItem(prompt.window, 1002);
        ZindleProcess::Type(edit, L"typed, then abandoned");
        if (c.byEscape)
            PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            PostMessageW(prompt.window, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(prompt.window); }));
        ASSERT_TRUE(app.WaitIdle());
        EXPECT_EQ(app.AnyBox(), nullptr) << "no box after Cancel";
        // The folder is unchanged even after the Yes, so the replacement happens only once a
        // description has been given.
        EXPECT_EQ(folder.Contents(), before);
    }
}

TEST_F(CampaignWriteTest, EarlierPackageIsReplacedOnlyAfterYes) {
    WriteFirst();
    const auto before = folder.Contents();
    // The list is cleared and radar added, so the replacing definition can be told apart from the
    // first one.
    app.Click(Command7);
    AddInOrder({L"radar.pk3"});

    app.PostClick(Command1);
    MessageBoxSeen question = ExpectBox(L"package question");
    EXPECT_FALSE(question.hasEdit) << "asked before the description";
    EXPECT_EQ(question.caption, L"Zindle");
    EXPECT_EQ(question.icon, BoxIcon::Exclamation);
    for (const std::wstring& says :
         {folder.Path() + L"\\gresh1.pk3", std::wstring(L"keep the old one"), std::wstring(L"map counter")})
        EXPECT_NE(question.text.find(says), std::wstring::npos) << testing::PrintToString(says);
    EXPECT_NE(GetDlgItem(question.window, IDYES), nullptr);
    EXPECT_NE(GetDlgItem(question.window, IDNO), nullptr);
    auto isDefault = [&](int id) {
        return (GetWindowLongW(GetDlgItem(question.window, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    // No is the default button, so pressing Enter keeps the existing package.
    EXPECT_TRUE(isDefault(IDNO) && !isDefault(IDYES)) << "No is the default";
    ASSERT_TRUE(app.AnswerBox(question, IDNO));
    ASSERT_TRUE(app.WaitIdle());
    EXPECT_EQ(app.AnyBox(), nullptr) << "No ends the command without a box";
    // After No, nothing is written and no notice appears.
    EXPECT_EQ(folder.Contents(), before);

    app.PostClick(Command1);
    question = ExpectBox(L"package question again");
    ASSERT_TRUE(app.AnswerBox(question, IDYES));
    MessageBoxSeen box = AnswerPrompt(L"second");
    EXPECT_EQ(box.icon, BoxIcon::Exclamation);
    ASSERT_TRUE(app.DismissBox(box));
    // The new definition holds the second description and radar, and the script now loads radar
    // first.
    EXPECT_NE(DefinitionIn(L"gresh1.pk3").find("\"second**1. radar\""), std::string::npos)
        << DefinitionIn(L"gresh1.pk3");
    EXPECT_NE(folder.ReadFileBytes(L"gresh.cfg").find("map radar ;"), std::string::npos);
}

TEST_F(RotationWindowTest, CampaignOfElevenMapsRefusedBeforeAnyPrompt) {
    OpenTestFolder();
    app.Click(Check1);
    // Two Adds of 6 and then 5 stock names give 11 entries. The folder itself holds no files.
    app.SelectFiles({L"oasis.pk3", L"battery.pk3", L"goldrush.pk3", L"radar.pk3", L"railgun.pk3", L"fueldump.pk3"});
    app.Click(Command2);
    app.SelectFiles({L"oasis.pk3", L"battery.pk3", L"goldrush.pk3", L"radar.pk3", L"railgun.pk3"});
    app.Click(Command2);
    ASSERT_EQ(app.Items(List1).size(), 11u);
    app.Click(Option4);
    app.PostClick(Command1);
    MessageBoxSeen box = ExpectBox(L"refusal");
    EXPECT_FALSE(box.hasEdit) << "refused before the description prompt";
    // The refusal text is compared word for word, including the count of 11.
    EXPECT_EQ(box.text, L"You Can only select up to 10 maps in a Campain\r\nYou have 11 Selected");
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    ASSERT_TRUE(app.DismissBox(box));
    EXPECT_FALSE(folder.Exists(L"gresh.cfg"));
    EXPECT_FALSE(folder.Exists(L"gresh1.pk3"));
}

TEST_F(RotationWindowTest, FailedWriteShownAsStopSignAndWindowGoesOn) {
    OpenTestFolder();
    AddInOrder({L"oasis.pk3"});
    // A name holding a folder is refused: nothing is created.
    app.SetText(Text1, L"missing\\rot.cfg");
    app.PostClick(Command1);
    MessageBoxSeen box = ExpectBox(L"failed write");
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    EXPECT_FALSE(box.text.empty());
    ASSERT_TRUE(app.DismissBox(box));
    EXPECT_FALSE(folder.Exists(L"missing"));

    // Still working: the next write succeeds.
    app.SetText(Text1, L"rot");
    app.PostClick(Command1);
    box = ExpectBox(L"write after the failure");
    EXPECT_EQ(box.icon, BoxIcon::Exclamation);
    ASSERT_TRUE(app.DismissBox(box));
    // With one map, d1's nextmap points back to d1 itself.
    EXPECT_EQ(folder.ReadFileBytes(L"rot.cfg"),
              "set d1 \"set g_gametype 2 ; map oasis ; set nextmap vstr d1\"\r\nvstr d1\r\n");
}

TEST_F(RotationWindowTest, StyleOptionsSwitchNameAndCounter) {
    // First run: the defaults.
    EXPECT_EQ(app.Text(Text1), L"greshall.cfg");
    app.Click(Option4);
    EXPECT_EQ(app.Text(Text1), L"gresh");
    EXPECT_TRUE(app.Visible(Text2) && app.Visible(Label6));
    EXPECT_EQ(app.Text(Text2), L"1");

    // The counter keeps its text while hidden; a typed name gives way to the
    // remembered one at the next style click.
    app.SetText(Text2, L"7");
    app.SetText(Text1, L"typed");
    for (int option : {Option1, Option2, Option3}) {
        SCOPED_TRACE(option);
        app.Click(option);
        EXPECT_TRUE(app.Checked(option));
        EXPECT_EQ(app.Text(Text1), L"greshall.cfg");
        EXPECT_FALSE(app.Visible(Text2) || app.Visible(Label6));
        app.SetText(Text1, L"typed");
    }
    app.Click(Option4);
    EXPECT_EQ(app.Text(Text1), L"gresh");
    EXPECT_EQ(app.Text(Text2), L"7");
}

// Reads the focus of the program's GUI thread. GetFocus reports only the calling thread's focus,
// so it cannot be used here. If the call fails, the zeroed info gives a null window.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

TEST_F(RotationWindowTest, KeyboardMovesFocusInTabOrderAndArrowsWithinOptions) {
    // The control that has the focus (a combo box's edit field counts as the combo box).
    auto focused = [&] {
        HWND f = FocusOf(app.Main());
        // A focused child of a control, such as a combo box's edit field, is mapped to its parent
        // so that its control id can be read.
        if (f && GetParent(f) != app.Main()) f = GetParent(f);
        return GetDlgCtrlID(f);
    };
    // Keys go to whatever window has the focus, as the keyboard would send them.
    auto press = [&](UINT key) { ZindleProcess::PressKey(FocusOf(app.Main()), key); };
    auto focusIs = [&](int id) { return WaitFor([&] { return focused() == id; }, 10); };
    ASSERT_TRUE(focusIs(Drive1)) << "the drive box has the focus at start";
    // Tab walks the same order that the design test checks, ending on Option1, the checked option.
    for (int next :
         {Dir1, Combo1, Command1, Text1, List1, Command2, Command4, List2, Check1, Command3, Command5, Option1}) {
        press(VK_TAB);
        ASSERT_TRUE(focusIs(next)) << "Tab to " << next << ", focus on " << focused();
    }
    // Down arrow: the next option gets the focus and is selected, with its Click.
    app.SetText(Text1, L"typed");
    press(VK_DOWN);
    ASSERT_TRUE(focusIs(Option2));
    // The arrow key moves the focus, checks the option and runs its click, so the typed name gives
    // way to the remembered one.
    EXPECT_TRUE(WaitFor([&] { return app.Checked(Option2) && app.Text(Text1) == L"greshall.cfg"; }, 10));
    press(VK_DOWN);
    ASSERT_TRUE(focusIs(Option3));
    press(VK_DOWN);
    ASSERT_TRUE(focusIs(Option4));
    EXPECT_TRUE(WaitFor([&] { return app.Checked(Option4) && app.Text(Text1) == L"gresh"; }, 10));
    EXPECT_TRUE(app.Visible(Text2));
    press(VK_DOWN);
    ASSERT_TRUE(focusIs(Option1)) << "the arrows stay within the four options";
    EXPECT_TRUE(WaitFor([&] { return app.Checked(Option1); }, 10));
    // Tab leaves the group from whichever option has the focus and goes to the control after it in
    // tab order.
    press(VK_TAB);
    EXPECT_TRUE(focusIs(Command6));
}

}  // namespace
}  // namespace zindle::test
