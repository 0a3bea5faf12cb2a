#pragma once
// The chain lines of the three cycle styles.
#include <string>

#include "script_job.h"

namespace zindle {

// The word the notice begins with, by style.
const char* StyleMessageWord(RotationStyle style);

// Appends the lines of one entry (with CR LF) for a cycle style and advances
// the chain counter n past them. last: the entry is the rotation's last one.
void AppendCycleEntry(std::string& out, RotationStyle style, unsigned& n, const MapName& entry, bool last);

// The script's closing line in the cycle styles.
inline constexpr const char* kCycleClosingLine = "vstr d1\r\n";

}  // namespace zindle
