// Files dropped onto the main window (WM_DROPFILES): a rotation opens in
// the window, map packages are added as Add adds them.
#include <algorithm>
#include <utility>

#include "editor/form/dropped_files.h"
#include "editor/form/rotation_window.h"
#include "editor/win32/text.h"
#include "platform/win32_handles.h"

namespace zindle {
namespace {

std::vector<std::string> DroppedPaths(HDROP drop) {
    std::vector<std::string> paths;
    UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(win32::Narrow(path));
    }
    return paths;
}

// The dropped packages as file-list entries of their folders, in the order
// the folders were first met.
std::vector<std::pair<std::wstring, std::vector<FileListEntry>>> PackagesByFolder(
    const std::vector<std::string>& paths) {
    std::vector<std::pair<std::wstring, std::vector<FileListEntry>>> byFolder;
    for (const std::string& path : paths) {
        const size_t cut = path.find_last_of("/\\") + 1;
        const std::wstring folder = win32::Widen(path.substr(0, cut));
        auto it = std::find_if(byFolder.begin(), byFolder.end(), [&](const auto& f) { return f.first == folder; });
        if (it == byFolder.end()) it = byFolder.insert(byFolder.end(), {folder, {}});
        it->second.push_back({win32::Widen(path.substr(cut)), false});
    }
    return byFolder;
}

// The style's option, the names and the maps of what was read.
void ShowReading(RotationWindow& w, const RotationReading& reading) {
    const int option = reading.job.style == RotationStyle::Campaign        ? Option4
                       : reading.job.style == RotationStyle::AbbaStopwatch ? Option3
                       : reading.job.style == RotationStyle::AbStopwatch   ? Option2
                                                                           : Option1;
    CheckRadioButton(w.Handle(), Option1, Option4, option);
    if (option == Option4)
        Option4Click(w);
    else
        OptionRotationClick(w);
    win32::SetWindowTextUtf8(w.Ctl(Text1), reading.job.configName);
    if (option == Option4) win32::SetWindowTextUtf8(w.Ctl(Text2), reading.job.campaignNumber);
    w.descriptionRead = option == Option4 ? reading.description : std::string();
    SendMessageW(w.Ctl(List1), LB_RESETCONTENT, 0, 0);
}

}  // namespace

void FilesDropped(RotationWindow& w, HDROP drop) {
    platform::UniqueDrop owned(drop);
    DroppedFiles dropped = ReadDroppedFiles(DroppedPaths(drop), SystemFiles(), SystemPackages());
    owned.reset();
    if (!dropped.problem.empty()) return StopBox(w.Handle(), win32::Widen(dropped.problem));
    HWND list1 = w.Ctl(List1);
    if (dropped.rotation) {
        LRESULT count = SendMessageW(list1, LB_GETCOUNT, 0, 0);
        if (count > 0 &&
            MessageBoxW(w.Handle(),
                        win32::Widen(ReplaceListQuestion(static_cast<size_t>(count), dropped.rotationPath)).c_str(),
                        kNoticeCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return;
        ShowReading(w, *dropped.rotation);
    }
    if (dropped.rotation) {
        // One repaint for the lot: a rotation may hold thousands of maps.
        SendMessageW(list1, WM_SETREDRAW, FALSE, 0);
        for (const MapName& map : dropped.rotation->job.rotation)
            SendMessageW(list1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Widen(map).c_str()));
        SendMessageW(list1, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list1, nullptr, TRUE);
    }
    std::string notice = DropNoticeText(dropped);
    if (!notice.empty()) NoticeBox(w.Handle(), win32::Widen(notice), MB_ICONEXCLAMATION);
    // Map packages add the maps they hold, as Add adds them, a folder at a time.
    for (const auto& [folder, entries] : PackagesByFolder(dropped.mapPackages)) AddEntriesFrom(w, folder, entries);
}

}  // namespace zindle
