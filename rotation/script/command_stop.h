#pragma once
// How a step ends the command early: it throws CommandStop with the notice to
// return, and WriteRotationScript catches it. Never leaves the writer.
#include <utility>

#include "rotation/files/file_system.h"
#include "rotation/script/completion_notice.h"

namespace zindle {

struct CommandStop {
    CompletionNotice notice;
};

// Runs one file step; a FileFailure becomes a Critical notice whose first line
// says what failed (what), followed by the path and the system's reason.
template <class Step>
auto FileStep(const char* what, Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const FileFailure& f) {
        throw CommandStop{CriticalNotice(FailureText(what, f.path(), f.reason()))};
    }
}

}  // namespace zindle
