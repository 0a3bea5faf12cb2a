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

// Bytes of the line that holds an entry of entrySize bytes (line end not
// counted) in a cycle style; n is the chain counter at the entry and last
// says the entry is the rotation's last one. No other line of the entry is
// longer.
size_t CycleEntryLineSize(RotationStyle style, unsigned n, bool last, size_t entrySize);

// Bytes around the entry in the shortest line any style writes for one: an
// entry longer than the line limit less this never fits.
size_t ShortestEntryLineOverhead();

}  // namespace zindle
