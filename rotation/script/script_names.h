#pragma once
// The names one WRITE derives from its job, worked out once: every check and
// every file step reads them from here.
#include <string>

#include "rotation/script/script_job.h"

namespace zindle {

struct ScriptNames {
    std::string folder;       // the script directory, ending in the separator
    std::string baseName;     // ScriptBaseName of the configuration name
    std::string scriptPath;   // folder + baseName + ".cfg"
    std::string campaignId;   // baseName + campaign number, as typed (Campaign)
    std::string packagePath;  // folder + campaignId + ".pk3" (Campaign)
};

ScriptNames DeriveNames(const ScriptJob& job);

}  // namespace zindle
