#pragma once
// The chain lines of the three cycle styles.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "rotation/script/script_job.h"

namespace zindle {

// The word the notice begins with, by style.
const char* StyleMessageWord(RotationStyle style);

// Script lines one entry takes in a cycle style: 1, 2 or 4.
unsigned CycleLinesPerEntry(RotationStyle style);

// Bytes a cycle line holds besides its entry are fewer than this: the longest
// (an opening line, both numbers of ten digits) is 99 with its line end.
inline constexpr size_t kCycleLineRoom = 100;

// The whole script of a cycle style, the chain lines and "vstr d1", handed to
// emit in pieces that each end at a line end (a rotation of 100,000 entries
// makes megabytes of script; it goes out through one small buffer).
void WriteCycleScript(RotationStyle style, const RotationList& rotation,
                      const std::function<void(std::string_view)>& emit);

}  // namespace zindle
