// End to end: the Yes/No question zindle.exe asks at WRITE Config when a map
// of the rotation is missing from the folder's packages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "editor/form/rotation_ids.h"
#include "editor/form/tests/zindle_driver.h"
#include "rotation/zip/zip_format.h"

namespace zindle::test {
namespace {

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good());
}

TEST(MapCheckWindow, MissingMapAsksYesNoAndNoWritesNothing) {
    DeleteZindleSettings();
    TestFolder folder;
    WriteFileBytes(folder.Path() + L"\\alpha.pk3", BuildZipArchive({{"maps/alpha.bsp", "a"}}, DosTime{}));
    WriteFileBytes(folder.Path() + L"\\beta.pk3", std::string(100, 'b'));  // named like a map, not a zip
    // An unpacked map: it adds its name, which no package holds.
    WriteFileBytes(folder.Path() + L"\\beta.bsp", "");
    ZindleProcess app;
    ASSERT_TRUE(app.Start()) << "no window \"Zindle Creator\" appeared";
    ASSERT_TRUE(app.OpenDirectoryEntry(L"c:\\", L"c:\\"));
    ASSERT_TRUE(app.OpenDirectoryEntry(folder.Name(), folder.Path()));
    HWND comboEdit = app.ComboEdit(Combo1);
    ZindleProcess::Type(comboEdit, L"*");
    ZindleProcess::PressKey(comboEdit, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return app.Items(List2).size() == 3; }, 10));
    app.SelectFiles({L"alpha.pk3", L"beta.bsp"});
    app.Click(Command2);
    ASSERT_EQ(app.Items(List1), (std::vector<std::wstring>{L"alpha", L"beta"}));
    app.SetText(Text1, L"rot");
    const auto before = folder.Contents();

    // Twice No: each time the one question and nothing else; the folder stays as it was.
    for (int round = 0; round < 2; ++round) {
        app.PostClick(Command1);
        MessageBoxSeen box;
        ASSERT_TRUE(app.WaitForBox(box));
        EXPECT_EQ(box.caption, L"Zindle");
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        EXPECT_FALSE(box.hasEdit);
        // Grouped by reason: the reason on one line, its maps or packages on the next.
        for (const wchar_t* says :
             {L"No package in the folder holds maps/NAME.bsp for:\r\nbeta\r\n",
              L"These packages could not be read:\r\nnot a zip archive (no end record in its last "
              L"64 KiB):\r\nbeta.pk3\r\n",
              L"Write the configuration anyway?"})
            EXPECT_NE(box.text.find(says), std::wstring::npos) << testing::PrintToString(box.text);
        EXPECT_NE(box.text.find(folder.Path() + L"\\"), std::wstring::npos) << "names the folder searched";
        EXPECT_EQ(box.text.find(L"alpha"), std::wstring::npos) << "alpha is present";
        HWND yes = GetDlgItem(box.window, IDYES), no = GetDlgItem(box.window, IDNO);
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(GetWindowLongW(no, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "No is the default";
        EXPECT_EQ(GetWindowLongW(yes, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        ASSERT_TRUE(app.AnswerBox(box, IDNO));
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.window); }));
        EXPECT_EQ(folder.Contents(), before) << "No writes nothing";
    }

    // Yes writes, and the usual notice follows.
    app.PostClick(Command1);
    MessageBoxSeen question;
    ASSERT_TRUE(app.WaitForBox(question));
    ASSERT_NE(question.text.find(L"anyway?"), std::wstring::npos);
    ASSERT_TRUE(app.AnswerBox(question, IDYES));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(question.window); }));
    MessageBoxSeen notice;
    ASSERT_TRUE(app.WaitForBox(notice));
    EXPECT_EQ(notice.text, L"Objective Cycle\r\n\r\n" + folder.Path() + L"\\rot\r\nHas Been Created");
    ASSERT_TRUE(app.DismissBox(notice));
    EXPECT_EQ(folder.ReadFileBytes(L"rot.cfg"),
              "set d1 \"set g_gametype 2 ; map alpha ; set nextmap vstr d2\"\r\n"
              "set d2 \"set g_gametype 2 ; map beta ; set nextmap vstr d1\"\r\n"
              "vstr d1\r\n");
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
}  // namespace zindle::test
