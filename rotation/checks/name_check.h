#pragma once
// Refusals of the configuration name and, in the Campaign style, the campaign
// number: both become file names in the chosen folder that the server must
// find (and, for the package, keep), and in a campaign they also go into the
// console script and the game's campaign lookup.
#include <optional>
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_job.h"
#include "rotation/script/script_names.h"

namespace zindle {

// The refusal of the job's names, or nothing (go on).
std::optional<CompletionNotice> CheckNames(const ScriptJob& job, const ScriptNames& names, FileSystem& files);

}  // namespace zindle
