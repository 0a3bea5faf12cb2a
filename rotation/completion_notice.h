#pragma once
#include <string>

namespace zindle {

// Values are the message box icon flags the window shows the notice with.
enum class NoticeIcon : unsigned { Exclamation = 48, Critical = 16 };

struct CompletionNotice {
    std::string text;  // UTF-8, lines separated by CR LF
    NoticeIcon icon = NoticeIcon::Exclamation;
};

}  // namespace zindle
