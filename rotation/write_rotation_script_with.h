#pragma once
// WriteRotationScript over a given FileSystem, so that tests can make single
// file steps fail.
#include "completion_notice.h"
#include "file_system.h"
#include "script_host.h"
#include "script_job.h"

namespace zindle {

CompletionNotice WriteRotationScriptWith(const ScriptJob& job, ScriptHost& host, FileSystem& files);

}  // namespace zindle
