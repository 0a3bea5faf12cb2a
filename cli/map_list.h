#pragma once
// The map list --maps-from reads: one map a line, UTF-8, CR LF or LF.
#include <string_view>

#include "rotation/script/script_job.h"

namespace zindle {

// Appends the maps of text to rotation in order: a leading byte order mark
// is skipped, a CR before the LF dropped, and so is every line of nothing
// but blanks and tabs. Other bytes are kept as they are, for the writer to
// judge.
void AddMapLines(std::string_view text, RotationList& rotation);

}  // namespace zindle
