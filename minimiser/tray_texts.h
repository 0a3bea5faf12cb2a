#pragma once
// The words the tray program shows: tip, menu and window title.

namespace minimiser {

constexpr char ProgramName[] = "Drowsel";
// Tip line 2 and menu item 3; the whole tip has to fit 64 bytes, so at most 38.
constexpr char AuthorCredit[] = "Minimises the game with one key";
constexpr char HotKeyHint[] = "CTRL-M to min ET";
constexpr char MainWindowTitle[] = "Drowsel by the zindle team";
constexpr char MainWindowClassName[] = "SMALLWIN";
constexpr char QuitText[] = "&Quit";

static_assert(sizeof(AuthorCredit) - 1 <= 38, "the tip would not fit its 64 bytes");

}  // namespace minimiser
