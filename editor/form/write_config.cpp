// "WRITE Config": the window's state into a job, the writer, its notice.
#include <exception>

#include "editor/form/map_names.h"
#include "editor/form/missing_maps_text.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/input_box.h"
#include "editor/win32/text.h"
#include "rotation/packages/map_check.h"
#include "rotation/writer/write_rotation_script.h"

namespace zindle {

namespace {

// The first checked button wins, tested from Option4 down to Option2; when none of these is
// checked, the style is ObjectiveCycle.
RotationStyle SelectedStyle(const RotationWindow& w) {
    auto checked = [&](int id) { return SendMessageW(w.Ctl(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    if (checked(Option4)) return RotationStyle::Campaign;
    if (checked(Option3)) return RotationStyle::AbbaStopwatch;
    if (checked(Option2)) return RotationStyle::AbStopwatch;
    return RotationStyle::ObjectiveCycle;
}

// Every List1 entry is taken in list order as the rotation. Text1 gives the config name, Text2 the
// campaign number, and the script directory is derived from dir1's path.
ScriptJob JobFromWindow(const RotationWindow& w) {
    ScriptJob job;
    HWND list1 = w.Ctl(List1);
    int n = static_cast<int>(SendMessageW(list1, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) job.rotation.push_back(win32::Narrow(win32::ListItemText(list1, i)));
    job.style = SelectedStyle(w);
    job.configName = win32::WindowText(w.Ctl(Text1));
    job.scriptDirectory = win32::Narrow(ScriptDirectoryOf(w.dir1.Path()));
    job.campaignNumber = win32::WindowText(w.Ctl(Text2));
    return job;
}

// A Yes/No question with the exclamation mark, No by default.
bool AnswerIsYes(HWND owner, const std::wstring& question) {
    return MessageBoxW(owner, question.c_str(), kNoticeCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

// descriptionRead is offered as the starting text only once: it is moved out and cleared, so a
// later call starts with an empty box.
std::optional<std::string> RotationWindow::AskText(const std::string& prompt) {
    std::string initial = std::move(descriptionRead);
    descriptionRead.clear();
    return win32::InputBox(Handle(), win32::Narrow(kNoticeCaption), prompt, initial);
}

bool RotationWindow::WriteDespiteMissingMaps(const MapCheckReport& report) {
    return AnswerIsYes(Handle(), win32::Widen(MissingMapsBoxText(report)));
}

// Returning true lets the earlier package be overwritten; the question defaults to No, so pressing
// Enter keeps it.
bool RotationWindow::ReplaceEarlierPackage(const std::string& packagePath) {
    std::wstring text = L"The campaign package\r\n" + win32::Widen(packagePath) +
                        L"\r\nwas written by an earlier WRITE Config.\r\n\r\n"
                        L"Players who downloaded it keep the old one: a changed package under the same name no "
                        L"longer matches theirs. Raise the map counter to write a new package instead.\r\n\r\n"
                        L"Replace it?";
    return AnswerIsYes(Handle(), text);
}

// The window itself is passed to the writer along with the job. A thrown exception becomes a
// critical NotWritten notice, and every outcome but Cancelled ends in a message box.
void Command1Click(RotationWindow& w) {
    CompletionNotice notice;
    try {
        notice = WriteRotationScript(JobFromWindow(w), w);
    } catch (const std::exception& e) {
        // The writer reports its own failures in the notice; anything else
        // still must not take the window down.
        notice = {std::string("The configuration could not be written:\r\n") + e.what(), NoticeIcon::Critical,
                  NoticeOutcome::NotWritten};
    }
    // The user declined at a question: there is nothing more to say.
    if (notice.outcome == NoticeOutcome::Cancelled) return;
    // Critical notices get the stop icon; any other icon value gets the exclamation mark.
    UINT icon = notice.icon == NoticeIcon::Critical ? MB_ICONSTOP : MB_ICONEXCLAMATION;
    NoticeBox(w.Handle(), win32::Widen(notice.text), icon);
}

}  // namespace zindle
