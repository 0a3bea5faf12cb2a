#pragma once
#include <string>
#include <utility>

namespace zindle {

// Values are the message box icon flags the window shows the notice with.
enum class NoticeIcon : unsigned { Exclamation = 48, Critical = 16 };

// What became of the command: the files were written; nothing (or not all)
// was written, and the text says why; or the user declined at a question, in
// which case there is nothing more to show.
enum class NoticeOutcome { Written, NotWritten, Cancelled };

struct CompletionNotice {
    std::string text;  // UTF-8, lines separated by CR LF
    NoticeIcon icon = NoticeIcon::Exclamation;
    NoticeOutcome outcome = NoticeOutcome::Written;
};

// A Critical notice: nothing (or not all) was written, and the text says why.
inline CompletionNotice CriticalNotice(std::string text) {
    return CompletionNotice{std::move(text), NoticeIcon::Critical, NoticeOutcome::NotWritten};
}

// The user declined at a question: nothing was written, and the window has
// nothing more to show.
inline CompletionNotice CancelledNotice(std::string text) {
    return CompletionNotice{std::move(text), NoticeIcon::Exclamation, NoticeOutcome::Cancelled};
}

}  // namespace zindle
