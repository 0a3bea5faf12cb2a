// End to end: files dropped onto the real zindle.exe. The drop's block is
// put into zindle's own memory and WM_DROPFILES posted to the window, as the
// system delivers a drop from Explorer.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/form/rotation_ids.h"
#include "editor/form/tests/zindle_driver.h"
#include "platform/text.h"
#include "rotation/tests/test_support.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_format.h"

namespace zindle::test {
namespace {

using Names = std::vector<std::wstring>;

// A DROPFILES block with the paths (UTF-16, each ended by a zero, a zero
// after the last) written into the process; posts WM_DROPFILES with it.
bool DropFiles(ZindleProcess& app, const Names& paths) {
    std::wstring list;
    for (const std::wstring& p : paths) list += p + L'\0';
    list += L'\0';
    std::vector<char> block(sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.pt = {20, 20};
    header.fWide = TRUE;
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, list.data(), list.size() * sizeof(wchar_t));
    platform::UniqueKernelHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, app.Pid()));
    if (!process) return false;
    void* remote = VirtualAllocEx(process.get(), nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote || !WriteProcessMemory(process.get(), remote, block.data(), block.size(), nullptr)) return false;
    return PostMessageW(app.Main(), WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

void Write(const std::wstring& dir, RotationStyle style, const std::string& name, const RotationList& maps,
           const std::string& description = {}) {
    ScriptJob job;
    job.style = style;
    job.configName = name;
    job.campaignNumber = "3";
    job.scriptDirectory = platform::Narrow(dir);
    job.rotation = maps;
    RecordingHost host;
    host.answer = description;
    ASSERT_EQ(WriteRotationScript(job, host).outcome, NoticeOutcome::Written);
}

TEST(DropWindow, ScriptsAndPackagesDroppedOntoTheWindow) {
    DeleteZindleSettings();
    TestFolder folder;
    Write(folder.Path(), RotationStyle::AbStopwatch, "old", {"oasis", "radar"});
    Write(folder.Path(), RotationStyle::Campaign, "camp", {"railgun", "goldrush"}, "Two maps");
    folder.AddFile(L"junk.pk3");  // empty: no zip
    ZindleProcess app;
    ASSERT_TRUE(app.Start()) << "no window \"Zindle Creator\" appeared";
    EXPECT_TRUE(GetWindowLongW(app.Main(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "accepts drops";

    // Onto an empty list: no question, nothing to say.
    ASSERT_TRUE(DropFiles(app, {folder.Path() + L"\\old.cfg"}));
    ASSERT_TRUE(WaitFor([&] { return app.Items(List1) == Names{L"oasis", L"radar"}; }));
    ASSERT_TRUE(app.WaitIdle());
    EXPECT_EQ(app.AnyBox(), nullptr);
    EXPECT_TRUE(app.Checked(Option2));
    EXPECT_EQ(app.Text(Text1), L"old");

    // A campaign replaces the list after a Yes.
    ASSERT_TRUE(DropFiles(app, {folder.Path() + L"\\camp.cfg"}));
    MessageBoxSeen question;
    ASSERT_TRUE(app.WaitForBox(question));
    EXPECT_NE(question.text.find(L"List of maps holds 2 maps."), std::wstring::npos);
    ASSERT_TRUE(app.AnswerBox(question, IDYES));
    ASSERT_TRUE(WaitFor([&] { return app.Items(List1) == Names{L"railgun", L"goldrush"}; }));
    EXPECT_TRUE(app.Checked(Option4));
    EXPECT_TRUE(app.Visible(Text2));
    EXPECT_EQ(app.Text(Text1), L"camp");
    EXPECT_EQ(app.Text(Text2), L"3");
    // The description prompt starts with the description read.
    app.PostClick(Command1);
    MessageBoxSeen prompt;
    ASSERT_TRUE(app.WaitForBox(prompt));
    ASSERT_TRUE(prompt.hasEdit);
    EXPECT_EQ(WindowTextOf(GetDlgItem(prompt.window, 1002)), L"Two maps");
    ASSERT_TRUE(app.AnswerBox(prompt, IDCANCEL));

    // A file that cannot be read: the reason, and nothing changes.
    ASSERT_TRUE(DropFiles(app, {folder.Path() + L"\\junk.pk3"}));
    MessageBoxSeen refusal;
    ASSERT_TRUE(app.WaitForBox(refusal));
    EXPECT_EQ(refusal.icon, BoxIcon::Stop);
    EXPECT_NE(refusal.text.find(L"junk.pk3"), std::wstring::npos) << testing::PrintToString(refusal.text);
    EXPECT_NE(refusal.text.find(L"Nothing was changed."), std::wstring::npos);
    ASSERT_TRUE(app.DismissBox(refusal));
    EXPECT_EQ(app.Items(List1), (Names{L"railgun", L"goldrush"}));

    // A map package adds the maps it holds, as Add does, whatever it is called.
    folder.AddBytes(L"mappack1.pk3",
                    BuildZipArchive({{"maps/et_ice.bsp", "i"}, {"maps/et_beach.bsp", "b"}}, DosTime{}));
    ASSERT_TRUE(DropFiles(app, {folder.Path() + L"\\mappack1.pk3"}));
    ASSERT_TRUE(WaitFor([&] { return app.Items(List1) == Names{L"railgun", L"goldrush", L"et_ice", L"et_beach"}; }));
    ASSERT_TRUE(app.WaitIdle());
    EXPECT_EQ(app.AnyBox(), nullptr);
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
}  // namespace zindle::test
