#pragma once
// Drives a running zindle.exe from another process, through the messages a
// user's clicks and keys produce and the controls' own messages.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32_handles.h"
#include "tests/support/program_under_test.h"

namespace zindle::test {

enum class BoxIcon { None, Stop, Exclamation, Unknown };

struct MessageBoxSeen {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
    BoxIcon icon = BoxIcon::None;
    bool hasEdit = false;  // an input box rather than a message box
};

// zindle.exe beside the test programs: <tree>\bin\zindle.exe.
std::wstring ZindleExe();
// Removes zindle's stored settings (HKCU\Software\VB and VBA Program Settings\zindle).
void DeleteZindleSettings();

class ZindleProcess {
public:
    ZindleProcess() = default;
    ZindleProcess(const ZindleProcess&) = delete;
    ZindleProcess& operator=(const ZindleProcess&) = delete;
    // Ends a zindle still running: closed like a user would, ended by force after 10 s.
    ~ZindleProcess();
    // Starts zindle.exe and returns at once.
    bool Launch();
    // Launches zindle.exe and waits (polling, generous deadline) for its main window.
    bool Start();
    // The visible main window, looked up again when the one known is gone; nullptr while there is none.
    HWND Main() const;
    DWORD Pid() const { return started_.id; }
    HWND Ctl(int id) const { return GetDlgItem(Main(), id); }

    // Sends a click and returns when the handler has run (no box may open).
    void Click(int id);
    // Posts a click for a handler that opens a box.
    void PostClick(int id);
    // Items of a list box, a combo box's list, and the list box selection.
    std::vector<std::wstring> Items(int id) const;
    std::vector<int> SelectedIndices(int id) const;
    int CurSel(int id) const;
    std::wstring Text(int id) const;
    void SetText(int id, const std::wstring& text);
    bool Visible(int id) const;
    bool Checked(int id) const;
    // Types text into an edit control as keystrokes (WM_CHAR), replacing its content.
    static void Type(HWND edit, const std::wstring& text);

    // Opens the Dir1 entry named `name` by highlighting it and pressing Enter
    // (or by a double click), then waits until the search label shows
    // `directory` ("c:\\", "c:\\maps") with the current pattern.
    bool OpenDirectoryEntry(const std::wstring& name, const std::wstring& directory, bool byDoubleClick = false);
    // Selects file-list entries by name (Ctrl-click style, one by one).
    void SelectFiles(const std::vector<std::wstring>& names);

    // Posts a key press (down and up) to a control, as the keyboard would
    // deliver it through the program's message loop.
    static void PressKey(HWND control, UINT key);
    // Double-clicks entry `index` of a list box with the mouse.
    void DoubleClickItem(int id, int index);
    // The combo box's edit field.
    HWND ComboEdit(int id) const { return FindWindowExW(Ctl(id), nullptr, L"Edit", nullptr); }

    // The next "Zindle" dialog of the process (message box or input box).
    bool WaitForBox(MessageBoxSeen& box, double seconds = 30.0);
    // Dismisses a message box with OK and waits until it is gone.
    bool DismissBox(const MessageBoxSeen& box) { return AnswerBox(box, IDOK); }
    // Presses the box's button `id` (IDOK, IDYES, IDNO...) and waits until it is gone.
    bool AnswerBox(const MessageBoxSeen& box, int id);
    // Returns once the main window's thread has handled everything sent so
    // far and waits for input again (in its own loop or in a box's).
    bool WaitIdle(double seconds = 30.0);
    // Any "Zindle" dialog of the process, shown or not.
    HWND AnyBox() const;
    // Closes the main window with the close box and waits for the process to end.
    bool CloseAndWait(DWORD* exitCode = nullptr);
    // Presses a window's close box (the system menu's Close), without waiting.
    static void CloseBox(HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }
    bool Exited(double seconds);

private:
    StartedProcess started_;
    mutable HWND main_ = nullptr;
};

// A fresh folder under C:\ removed with its content at the end of the scope.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    const std::wstring& Path() const { return path_; }  // "c:\zindle-e2e-..."
    std::wstring Name() const;
    void AddFile(const std::wstring& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
    // A file with these bytes (a map package made with BuildZipArchive, say).
    void AddBytes(const std::wstring& name, const std::string& bytes);
    void AddDirectory(const std::wstring& name);
    std::string ReadFileBytes(const std::wstring& name) const;  // "" when missing
    // Every file of the folder with its bytes.
    std::map<std::wstring, std::string> Contents() const;
    bool Exists(const std::wstring& name) const;

private:
    std::wstring path_;
};

}  // namespace zindle::test
