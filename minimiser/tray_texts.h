#pragma once
// The words the tray program shows: tip, menu, window title and the boxes
// shown when it cannot run.

namespace minimiser {

constexpr char ProgramName[] = "Drowsel";
// Tip line 2 and menu item 3; the whole tip, with its zero byte, has to fit
// 64 bytes, so at most 38.
constexpr char AuthorCredit[] = "Minimises the game with one key";
constexpr char HotKeyHint[] = "CTRL-M to min ET";
constexpr char MainWindowTitle[] = "Drowsel by the zindle team";
constexpr char MainWindowClassName[] = "SMALLWIN";
constexpr char QuitText[] = "&Quit";

// Held by the running copy; a second start in the same session finds it.
constexpr char OneCopyMutexName[] = "Local\\drowsel.one-copy";

constexpr char NoticeCaption[] = "drowsel";
constexpr char HotKeyTakenNotice[] =
    "drowsel cannot use Ctrl+M: another program already holds this key combination, "
    "so pressing it would never reach drowsel.\r\n\r\n"
    "Close that program or give it another key, then start drowsel again. "
    "drowsel ends now, without an icon in the notification area.";
constexpr char AlreadyRunningNotice[] =
    "drowsel is already running. Its icon, a moon, is in the notification area next to the clock "
    "(it may be behind the arrow that shows hidden icons); right-click it to quit.\r\n\r\n"
    "Ctrl+M minimises the game as before. This second copy ends now.";
// Followed by the system's error number.
constexpr char NoWindowNotice[] =
    "drowsel cannot start: Windows would not create its hidden window, so it could not receive Ctrl+M. "
    "Error ";
constexpr char NoIconNotice[] =
    "drowsel cannot start: Windows would not load its icons, so it could not show itself in the "
    "notification area. Error ";
constexpr char NoMenuNotice[] =
    "drowsel cannot start: Windows would not create its menu, so it could not offer Quit. Error ";

}  // namespace minimiser
