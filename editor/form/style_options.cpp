// The style options and the window's Load and Unload with the remembered settings.
#include "editor/form/drive_box.h"
#include "editor/form/rotation_window.h"
#include "editor/settings/startup_settings.h"
#include "editor/win32/text.h"

namespace zindle {

// Hides the campaign counter and its label, then overwrites the name box with the remembered
// rotation name, so a name typed since is replaced. The counter's text is left as it is.
void OptionRotationClick(RotationWindow& w) {
    ShowWindow(w.Ctl(Text2), SW_HIDE);
    ShowWindow(w.Ctl(Label6), SW_HIDE);
    SetWindowTextW(w.Ctl(Text1), w.rememberedRotationName.c_str());
}

// Shows the counter and its label again and puts the remembered campaign name in the name box. The
// counter is not written here, so a value typed before the box was hidden comes back unchanged.
void Option4Click(RotationWindow& w) {
    ShowWindow(w.Ctl(Text2), SW_SHOW);
    ShowWindow(w.Ctl(Label6), SW_SHOW);
    SetWindowTextW(w.Ctl(Text1), w.rememberedCampaignName.c_str());
}

void RotationLoad(RotationWindow& w) {
    HWND drive1 = w.Ctl(Drive1);
    FillDriveBox(drive1);
    // The browser starts at the root of c: and lists it once.
    if (SelectDrive(drive1, L'c')) OpenSelectedDrive(w);
    // MoveDir1 is called after the drive has been opened, so the tree and the file list start at
    // that drive's root.
    MoveDir1(w, L"\\");
    DISP(w);

    // The settings are read once, here. The two names are kept on the window so that later style
    // clicks can restore them without reading the store again.
    StartupSettings s = ReadStartupSettings(w.Settings());
    w.rememberedRotationName = win32::Widen(s.rememberedRotationName);
    w.rememberedCampaignName = win32::Widen(s.rememberedCampaignName);
    win32::SetWindowTextUtf8(w.Ctl(Text2), s.campaignNumber);
    // The name box starts with the rotation name, not the campaign name, because the window opens
    // with a cycle style and the counter hidden.
    SetWindowTextW(w.Ctl(Text1), w.rememberedRotationName.c_str());
}

void RotationUnload(RotationWindow& w) {
    // The flag makes a second call do nothing, so the settings are saved at most once for each
    // window.
    if (w.unloaded) return;
    w.unloaded = true;
    UnloadState state;
    // What is saved is what the controls show now (the checked style, the typed name and the
    // counter), not the remembered fields.
    state.campaignSelected = SendMessageW(w.Ctl(Option4), BM_GETCHECK, 0, 0) == BST_CHECKED;
    state.configName = win32::WindowText(w.Ctl(Text1));
    state.campaignNumber = win32::WindowText(w.Ctl(Text2));
    // A failed save is shown in a stop box and not passed on, so the unload still finishes.
    try {
        SaveStartupSettings(w.Settings(), state);
    } catch (const SettingsFailure& e) {
        StopBox(w.Handle(), L"The settings could not be saved:\r\n" + win32::Widen(e.what()));
    }
}

}  // namespace zindle
