#pragma once
#include "completion_notice.h"
#include "script_host.h"
#include "script_job.h"

namespace zindle {

// Writes the rotation script (and, for Campaign, the campaign package) into the
// job's directory and returns the notice to show. Never throws for a refusal or
// a failed file, directory or zip step: those come back as a Critical notice
// naming what failed, and leave any earlier files of the same names intact.
CompletionNotice WriteRotationScript(const ScriptJob& job, ScriptHost& host);

// The configuration name with every ".cfg" removed (case-exact, one pass from
// the first character), then lower-cased: on Windows by the system's own
// mapping of every character, elsewhere A-Z only.
std::string ScriptBaseName(const std::string& configName);

}  // namespace zindle
