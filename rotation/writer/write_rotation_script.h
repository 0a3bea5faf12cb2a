#pragma once
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_base_name.h"
#include "rotation/script/script_host.h"
#include "rotation/script/script_job.h"

namespace zindle {

// Writes the rotation script (and, for Campaign, the campaign package) into the
// job's directory and returns the notice to show. Never throws for a refusal or
// a failed file, directory or zip step: those come back as a Critical notice
// naming what failed, and leave any earlier files of the same names intact.
CompletionNotice WriteRotationScript(const ScriptJob& job, ScriptHost& host);

}  // namespace zindle
