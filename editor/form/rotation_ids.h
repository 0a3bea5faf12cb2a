#pragma once
// Control ids of the main window Rotation: 101 + the control's tab position.
// Stable, so that keyboard tests and other programs can find each control.
namespace zindle {

enum RotationControlId : int {
    Drive1 = 101,
    Dir1 = 102,
    Combo1 = 103,
    Label1 = 104,
    Label2 = 105,
    Label3 = 106,
    Command1 = 107,
    Text1 = 108,
    Label5 = 109,
    List1 = 110,
    Command2 = 111,
    Command4 = 112,
    Label4 = 113,
    List2 = 114,
    Label7 = 115,
    Check1 = 116,
    Command3 = 117,
    Command5 = 118,
    Frame1 = 119,
    Option1 = 120,
    Option2 = 121,
    Option3 = 122,
    Option4 = 123,
    VFzip1 = 124,
    Text2 = 125,
    Label6 = 126,
    Command6 = 127,
    Command7 = 128,
};

// The window's caption and class name.
inline constexpr const wchar_t* kRotationCaption = L"Zindle Creator";
inline constexpr const wchar_t* kRotationClass = L"ZindleRotation";
// The caption of the window's message boxes and input boxes.
inline constexpr const wchar_t* kNoticeCaption = L"Zindle";
// Resource id of the window icon, linked into the program.
inline constexpr int kRotationIconId = 1;

}  // namespace zindle
