#pragma once
// Refusals of lines and values longer than the game reads: a console line the
// server would cut, a campaign definition value that makes it drop the file.
#include <optional>
#include <string>

#include "rotation/script/completion_notice.h"
#include "rotation/files/file_system.h"
#include "rotation/script/script_job.h"

namespace zindle {

// Before the prompt: every script line of the job, and in the Campaign style
// the maps value and the map list the description carries. The entries and
// names have passed their own checks.
std::optional<CompletionNotice> CheckLengths(const ScriptJob& job, FileSystem& files);

// After the prompt: the description value (the description and the map list,
// as the game decodes it) within the game's limit.
std::optional<CompletionNotice> CheckDescriptionValue(const std::string& description, const RotationList& rotation,
                                                      FileSystem& files);

}  // namespace zindle
