#pragma once
// Checks made before anything is written: map entries the server's console
// would split into commands of their own, and text the code page cannot hold.
#include <optional>
#include <string>

#include "completion_notice.h"
#include "file_system.h"
#include "script_job.h"

namespace zindle {

CompletionNotice CriticalNotice(std::string text);

// The refusal for the first entry that is unsafe or that the code page cannot
// hold, or nothing when all may be written.
std::optional<CompletionNotice> CheckMapEntries(const RotationList& rotation, FileSystem& files);

// Why the writer would refuse the map entry, as a short phrase that names
// can be grouped under, or nothing when it may be written.
std::optional<std::string> MapEntryRefusal(const MapName& entry, FileSystem& files);

// The refusal when the code page cannot hold text; what names the text
// ("Configuration name", say).
std::optional<CompletionNotice> CheckRepresentable(const std::string& what, const std::string& text, FileSystem& files);

}  // namespace zindle
