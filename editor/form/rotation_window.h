#pragma once
// The main window Rotation: its controls, the two remembered names and the zip
// component, and the handlers that act on them. The window procedure only
// dispatches to these functions.
#include <windows.h>
#include <shellapi.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "editor/form/directory_tree.h"
#include "editor/form/file_tip.h"
#include "editor/form/map_names.h"
#include "editor/form/rotation_ids.h"
#include "editor/form/window_icons.h"
#include "editor/win32/form_table.h"
#include "editor/win32/system_error.h"
#include "platform/win32_handles.h"
#include "platform/window_base.h"
#include "rotation/script/script_host.h"
#include "rotation/zip/zip_archive_component.h"

namespace zindle {

class SettingsStore;

class RotationWindow : public ScriptHost, public platform::WindowBase<RotationWindow> {
public:
    RotationWindow(HINSTANCE instance, SettingsStore& settings);
    // Destroys the window, unheard, when it is still there.
    ~RotationWindow() override;

    // The window gets its object as it is made (WM_NCCREATE) and its controls
    // at WM_CREATE; it lets go of the object as it goes (WM_NCDESTROY).
    // Throws win32::CreationFailure naming the first control that could not be made.
    void CreateControls();
    // Exit and the close box: WM_DESTROY reaches the object and ends the program.
    using WindowBase::Destroy;

    HINSTANCE Instance() const { return instance_; }
    HWND Ctl(int id) const { return form.Control(id); }
    SettingsStore& Settings() { return settings_; }

    // ScriptHost
    std::optional<std::string> AskText(const std::string& prompt) override;
    bool ReplaceEarlierPackage(const std::string& packagePath) override;
    // A Yes/No box, No by default, listing what is missing and why.
    bool WriteDespiteMissingMaps(const MapCheckReport& report) override;
    ZipComponent& Zip() override { return VFzip1_; }

    win32::Form form;
    DirectoryTree dir1;
    FileTip fileTip;
    WindowIcons icons;
    std::wstring rememberedRotationName;
    std::wstring rememberedCampaignName;
    // A campaign read from a dropped file: the next description prompt starts with it.
    std::string descriptionRead;
    bool unloaded = false;

private:
    friend class platform::WindowBase<RotationWindow>;
    friend std::unique_ptr<RotationWindow> CreateRotationWindow(HINSTANCE instance, SettingsStore& settings);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnCreate();

    std::exception_ptr creationFailure_;                      // what WM_CREATE could not make, for the caller
    std::vector<platform::InstalledSubclass> keySubclasses_;  // removed before the controls go
    HINSTANCE instance_;
    SettingsStore& settings_;
    ZipArchiveComponent VFzip1_;
};

// Browser (the file list and what refreshes it).
void DISP(RotationWindow& w);
void Drive1Change(RotationWindow& w);
void Dir1Change(RotationWindow& w);
// Opens the tree's entry `index`, then Dir1 Change.
void Dir1Open(RotationWindow& w, int index);
// Opens the highlighted entry (double click or Enter).
void Dir1OpenHighlighted(RotationWindow& w);
// Points the tree at `path`; a path that cannot be read is reported and the
// tree stays where it was. Raises Dir1 Change when the path changed.
bool SetDir1Path(RotationWindow& w, const std::wstring& path);
// The same without Dir1 Change: nothing is listed.
bool MoveDir1(RotationWindow& w, const std::wstring& path);
// Points the tree at the drive picked in Drive1, without listing; a drive that
// cannot be read is reported and the box goes back to the tree's drive.
bool OpenSelectedDrive(RotationWindow& w);
void Combo1Click(RotationWindow& w);
// Enter in the pattern box: the file list with the typed pattern.
void Combo1Enter(RotationWindow& w);
void Check1Click(RotationWindow& w);

// Rotation list editing.
// The buttons' captions are in the control table (rotation_controls.cpp).
void Command2Click(RotationWindow& w);
void Command3Click(RotationWindow& w);
void Command5Click(RotationWindow& w);
void Command6Click(RotationWindow& w);
void Command7Click(RotationWindow& w);
// A double click on a file-list entry adds that entry, as "Add" does.
void List2DoubleClick(RotationWindow& w);
// What "Add" does, for entries of any folder (files dropped onto the window).
void AddEntriesFrom(RotationWindow& w, const std::wstring& folder, const std::vector<FileListEntry>& entries);

// WRITE Config.
void Command1Click(RotationWindow& w);

// Files dropped onto the window (WM_DROPFILES); takes the drop's handle.
void FilesDropped(RotationWindow& w, HDROP drop);

// Exit: Unload, then the window goes.
void Command4Click(RotationWindow& w);

// Style options and the window's Load and Unload.
void OptionRotationClick(RotationWindow& w);  // Option1..Option3
void Option4Click(RotationWindow& w);
void RotationLoad(RotationWindow& w);
// Saves the settings once; a failed save is shown, and the window still goes.
void RotationUnload(RotationWindow& w);

// Sets a transparent label's caption and repaints what lies beneath it.
void SetLabelCaption(RotationWindow& w, int id, const std::wstring& text);
// A message box with one OK button and the icon `iconFlag` (MB_ICONSTOP,
// MB_ICONEXCLAMATION), captioned kNoticeCaption.
void NoticeBox(HWND owner, const std::wstring& text, UINT iconFlag);
// NoticeBox with the stop sign.
void StopBox(HWND owner, const std::wstring& text);
// The stop-sign box for a window the program cannot run without; the program
// then ends.
void CannotRunBox(const win32::CreationFailure& failure);

// A message of the program's loop that the main window takes before the
// dialog keys do: F1 opens the user guide; the file list's mouse messages go
// to its tooltip. True when the message is taken.
bool PreTranslateRotation(RotationWindow& w, const MSG& msg);

// Creates the window with its controls, hidden and centred, before its Load.
// Throws win32::CreationFailure when the class, the window or a control
// cannot be made.
std::unique_ptr<RotationWindow> CreateRotationWindow(HINSTANCE instance, SettingsStore& settings);

}  // namespace zindle
