/*
 * Describes the main window's controls as one table built once, in tab order. Each row holds a
 * control's spec (id, name, kind, caption, twip position and size, font and optional extra styles
 * and fields) and the notification and handler that OnCommand dispatches to. RotationControlSpecs
 * hands the same specs, in the same order, to the form that creates the controls. Font faces are
 * looked up once and kept in function statics.
 */
#include "editor/form/rotation_controls.h"

#include "editor/form/rotation_window.h"

namespace zindle {

using win32::ControlKind;
using win32::ControlSpec;
using win32::FontSpec;

namespace {

// The labels' and buttons' face; "MS Serif" is often missing, so the nearest
// serif face the system has stands in for it, else the dialog font in bold.
FontSpec SerifBold() {
    // The installed-face search runs only on the first call; later calls reuse the face it found.
    static const wchar_t* face =
        win32::FirstInstalledFace({L"MS Serif", L"Times New Roman", L"Liberation Serif", L"DejaVu Serif"});
    return {face, 975, true};
}

FontSpec FrameFont() {
    // This is the frame caption's face: the first sans face installed.
    static const wchar_t* face = win32::FirstInstalledFace({L"MS Sans Serif", L"Microsoft Sans Serif"});
    return {face, 825, true};
}

}  // namespace

const std::vector<RotationControl>& RotationControls() {
    using K = ControlKind;
    // These are evaluated on every call, but only the first call's values enter the static table.
    // The static face keeps SerifBold cheap.
    const FontSpec dflt{}, serif = SerifBold();
    // A row's position is its tab position, and the ids in rotation_ids.h are 101 plus that
    // position. A moved row therefore needs its id moved too. A row without an event and handler
    // makes OnCommand run nothing for it. Option1..Option4 name Frame1 in their specs, and
    // Option1's WS_GROUP starts their radio group. CheckRadioButton relies on their consecutive
    // ids. List1's LBS_WANTKEYBOARDINPUT sends Delete to the window as WM_VKEYTOITEM, so the list
    // needs no subclass.
    static const std::vector<RotationControl> table = {
        {{Drive1, "Drive1", K::DriveBox, L"", 120, 600, 4812, 315, dflt}, CBN_SELCHANGE, Drive1Change},
        {{Dir1, "Dir1", K::DirectoryTree, L"", 120, 1800, 2415, 3690, dflt}, LBN_DBLCLK, Dir1OpenHighlighted},
        {{Combo1, "Combo1", K::ComboBox, L"*.pk3", 5040, 600, 855, 315, dflt}, CBN_SELCHANGE, Combo1Click},
        {{Label1, "Label1", K::Label, L"Drive", 120, 360, 1095, 255, serif}},
        {{Label2, "Label2", K::Label, L"File type", 5040, 360, 1215, 255, serif}},
        {{Label3, "Label3", K::Label, L"Dir Tree", 120, 1560, 975, 255, serif}},
        {{Command1, "Command1", K::Button, L"WRITE Config", 2880, 5760, 1692, 492, serif}, BN_CLICKED, Command1Click},
        {{Text1, "Text1", K::TextBox, L"", 6000, 600, 1095, 288, dflt}},
        {{Label5, "Label5", K::Label, L"Config Name", 6000, 360, 1455, 255, serif}},
        {{List1, "List1", K::ListBox, L"", 7440, 1800, 1935, 3765, dflt, LBS_WANTKEYBOARDINPUT | WS_HSCROLL}},
        {{Command2, "Command2", K::Button, L"Add", 6480, 1920, 735, 375, serif}, BN_CLICKED, Command2Click},
        {{Command4, "Command4", K::Button, L"Exit", 5160, 5760, 1572, 492, serif}, BN_CLICKED, Command4Click},
        {{Label4, "Label4", K::Label, L"List of maps", 7440, 1560, 1335, 255, serif}},
        {{List2, "List2", K::ListBox, L"", 2760, 1800, 3495, 3765, dflt, LBS_SORT | LBS_EXTENDEDSEL | WS_HSCROLL},
         LBN_DBLCLK,
         List2DoubleClick},
        {{Label7, "Label7", K::Label, L"", 2760, 1560, 3375, 255, serif}},
        {{Check1, "Check1", K::CheckBox, L"Add 6 orignal maps", 6360, 3720, 975, 615, dflt}, BN_CLICKED, Check1Click},
        {{Command3, "Command3", K::Button, L"Up", 6480, 4440, 735, 375, serif}, BN_CLICKED, Command3Click},
        {{Command5, "Command5", K::Button, L"Down", 6480, 4920, 735, 375, serif}, BN_CLICKED, Command5Click},
        {{Frame1, "Frame1", K::Frame, L"Rotation Style", 7440, 120, 1935, 1335, FrameFont()}},
        {{Option1, "Option1", K::OptionButton, L"Objective Cycle", 120, 240, 1455, 255, dflt, WS_GROUP | WS_TABSTOP,
          Frame1},
         BN_CLICKED,
         OptionRotationClick},
        {{Option2, "Option2", K::OptionButton, L"AB StopWatch", 120, 480, 1455, 255, dflt, 0, Frame1},
         BN_CLICKED,
         OptionRotationClick},
        {{Option3, "Option3", K::OptionButton, L"ABBAStopwatch", 120, 720, 1695, 255, dflt, 0, Frame1},
         BN_CLICKED,
         OptionRotationClick},
        {{Option4, "Option4", K::OptionButton, L"Campaign", 120, 960, 1455, 255, dflt, 0, Frame1},
         BN_CLICKED,
         Option4Click},
        {{VFzip1, "VFzip1", K::Component, nullptr, 8760, 5760, 480, 480, dflt}},
        {{Text2, "Text2", K::TextBox, L"", 6000, 1200, 1095, 285, dflt, 0, 0, false}},
        {{Label6, "Label6", K::Label, L"map counter", 6000, 960, 1335, 255, serif, 0, 0, false}},
        {{Command6, "Command6", K::Button, L"Del", 6480, 3120, 735, 375, serif}, BN_CLICKED, Command6Click},
        {{Command7, "Command7", K::Button, L"Clear", 6480, 2520, 735, 375, serif}, BN_CLICKED, Command7Click},
    };
    // The table is static, so the returned reference stays valid for the rest of the program.
    return table;
}

std::vector<ControlSpec> RotationControlSpecs() {
    std::vector<ControlSpec> specs;
    // The specs are copied in table order, so the form creates controls in tab order.
    for (const RotationControl& c : RotationControls()) specs.push_back(c.spec);
    return specs;
}

}  // namespace zindle
