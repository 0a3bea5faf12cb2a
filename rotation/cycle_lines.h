#pragma once
// The chain lines of the three cycle styles.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "script_job.h"

namespace zindle {

// The word the notice begins with, by style.
const char* StyleMessageWord(RotationStyle style);

// Writes the lines of one entry (each with CR LF) for a cycle style at out,
// advances the chain counter n past them and returns the end of what it
// wrote. last: the entry is the rotation's last one. The caller provides
// CycleEntryRoom(style, entry) bytes at out.
char* AppendCycleEntry(char* out, RotationStyle style, unsigned& n, const MapName& entry, bool last);
size_t CycleEntryRoom(RotationStyle style, const MapName& entry);

// The whole script of a cycle style, the chain lines and "vstr d1", handed to
// emit in pieces that each end at a line end (a rotation of 100,000 entries
// makes megabytes of script; it goes out through one small buffer).
void WriteCycleScript(RotationStyle style, const RotationList& rotation,
                      const std::function<void(std::string_view)>& emit);

}  // namespace zindle
