#pragma once
// A window's controls described as data: one table row per control, created and
// placed from the table, with places and sizes in twips (1440 to the inch)
// converted at the window's real DPI.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32_handles.h"

namespace zindle::win32 {

enum class ControlKind {
    DriveBox,       // drop-down list of drives
    DirectoryTree,  // owner-drawn list box, drawn by the owner
    ComboBox,       // editable text with a drop-down list
    Label,
    Button,
    TextBox,
    ListBox,
    CheckBox,
    Frame,         // group box
    OptionButton,  // radio button; placed relative to its frame
    Component,     // no window of its own
};

struct FontSpec {
    const wchar_t* face = nullptr;  // nullptr: the system's dialog font
    int centipoints = 0;            // 975 = 9.75 pt; 0 with face nullptr: the dialog font's size
    bool bold = false;
};

struct ControlSpec {
    int id;
    const char* name;
    ControlKind kind;
    const wchar_t* caption;
    int left, top, width, height;  // twips; option buttons relative to their frame
    FontSpec font;
    DWORD style = 0;    // styles added to the kind's own
    int container = 0;  // id of the frame that holds the control, 0 for the window
    bool visible = true;
};

inline int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }
// A size drawn in pixels at 96 DPI, at `dpi`.
inline int ScaleFrom96(int px, UINT dpi) { return MulDiv(px, static_cast<int>(dpi), 96); }

// The DPI the window is shown at (its monitor's when the process is per-monitor aware).
UINT WindowDpi(HWND w);

// First installed face of the list, or nullptr when none is installed.
const wchar_t* FirstInstalledFace(std::initializer_list<const wchar_t*> faces);

// The pixels a control of this kind needs beside its caption's text: a
// button's edges, an option button's or check box's mark and gap, a frame's
// corners, a combo box's drop-down button and edges.
int CaptionDecoration(ControlKind kind, UINT dpi);
// The width of one line of text in the font.
int TextWidth(HWND control, HFONT font, const wchar_t* text);
// The height of text in the font, broken into lines at words within width.
int TextHeight(HWND control, HFONT font, const wchar_t* text, int width);

// Fonts made for one DPI, shared by the controls that ask for the same spec.
class FontCache {
public:
    HFONT Get(const FontSpec& spec, UINT dpi);

private:
    std::map<std::wstring, platform::UniqueFont> fonts_;
};

// The controls of one window, created from a table and kept in its order.
class Form {
public:
    // Creates every control of the table (except components) as a child of
    // `window`, in table order, which is also the tab order. Throws
    // CreationFailure naming the first control that could not be created.
    void Create(HWND window, HINSTANCE instance, const std::vector<ControlSpec>& table);
    // Places, sizes and sets the fonts of every control at the given DPI.
    // A single-line caption that the table's width cannot hold at this DPI
    // (text does not grow in step with the DPI: fonts come in whole pixels
    // and their hinting widens some sizes more than others) widens its
    // control to the right, and the check box's wrapped caption makes it
    // taller, so that no caption is ever cut off.
    void Layout(UINT dpi);
    HWND Control(int id) const;
    const ControlSpec* Spec(int id) const;
    int Px(int twips) const { return TwipsToPixels(twips, dpi_); }
    UINT Dpi() const { return dpi_; }

private:
    HWND window_ = nullptr;
    std::vector<ControlSpec> table_;
    std::map<int, HWND> controls_;
    FontCache fonts_;
    UINT dpi_ = 96;
};

// Sizes the window so that its client area is width x height twips at its DPI.
void SetClientSizeTwips(HWND w, int width, int height);
// Centres the window on its monitor's work area; a window larger than the
// work area keeps its top left corner (and so its title bar) inside it and
// extends right and down instead, so that it can still be moved.
void CentreOnScreen(HWND w);
// Where CentreOnScreen puts a window of that size: its top left corner.
POINT CentredPlace(int width, int height, const RECT& work);
// WM_GETMINMAXINFO: no limit at the screen's size, so that a window sized
// from its table keeps that size at any DPI however small the screen.
void AllowBeyondScreen(MINMAXINFO& info);
// Moves and sizes the window to the rectangle WM_DPICHANGED suggests.
void MoveToSuggestedRect(HWND w, const RECT& suggested);

}  // namespace zindle::win32
