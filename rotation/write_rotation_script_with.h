#pragma once
// WriteRotationScript over a given FileSystem and packages, so that tests can
// make single file steps fail and the fuzz target can run in memory.
#include "completion_notice.h"
#include "file_system.h"
#include "package_source.h"
#include "script_host.h"
#include "script_job.h"

namespace zindle {

CompletionNotice WriteRotationScriptWith(const ScriptJob& job, ScriptHost& host, FileSystem& files,
                                         PackageFolders& packages);

}  // namespace zindle
