#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace zindle::win32 {

// Control ids of the input box, for keyboard use and for tests.
enum InputBoxId { kInputBoxPrompt = 1001, kInputBoxText = 1002 };

// Modal one-line input box owned by `owner`: the caption, the prompt, a text
// box holding `initial` (empty unless given), OK (also Enter) and Cancel (also Escape, and the close box).
// Returns the typed text for OK, possibly empty, and nothing for Cancel. Text
// is UTF-8.
std::optional<std::string> InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                                    const std::string& initial = {});

}  // namespace zindle::win32
