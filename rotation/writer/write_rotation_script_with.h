#pragma once
// WriteRotationScript over a given FileSystem and packages, so that tests can
// make single file steps fail and the fuzz target can run in memory.
#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_host.h"
#include "rotation/script/script_job.h"

namespace zindle {

CompletionNotice WriteRotationScriptWith(const ScriptJob& job, ScriptHost& host, FileSystem& files,
                                         PackageFolders& packages);

}  // namespace zindle
