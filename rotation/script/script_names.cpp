/*
 * Derives the folder, base name and script path a WRITE uses, working each out once. Only Campaign
 * also fills the campaign id and the package path; other styles leave them empty.
 */
#include "rotation/script/script_names.h"

#include "rotation/files/file_system.h"
#include "rotation/script/script_base_name.h"

namespace zindle {

ScriptNames DeriveNames(const ScriptJob& job) {
    ScriptNames names;
    names.folder = job.scriptDirectory;
    // An empty directory becomes just the separator, and a directory that already ends in one is
    // not given a second.
    if (names.folder.empty() || names.folder.back() != kSeparator) names.folder += kSeparator;
    names.baseName = ScriptBaseName(job.configName);
    names.scriptPath = names.folder + names.baseName + ".cfg";
    if (job.style == RotationStyle::Campaign) {
        names.campaignId = names.baseName + job.campaignNumber;
        names.packagePath = names.folder + names.campaignId + ".pk3";
    }
    return names;
}

}  // namespace zindle
