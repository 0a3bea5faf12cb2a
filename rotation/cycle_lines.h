#pragma once
// The chain lines of the three cycle styles.
#include <functional>
#include <string>
#include <string_view>

#include "script_job.h"

namespace zindle {

// The word the notice begins with, by style.
const char* StyleMessageWord(RotationStyle style);

// The whole script of a cycle style, the chain lines and "vstr d1", handed to
// emit in pieces that each end at a line end (a rotation of 100,000 entries
// makes megabytes of script; it goes out through one small buffer).
void WriteCycleScript(RotationStyle style, const RotationList& rotation,
                      const std::function<void(std::string_view)>& emit);

}  // namespace zindle
