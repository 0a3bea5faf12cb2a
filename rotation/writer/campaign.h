#pragma once
// What the Campaign style does in place of the chain lines: the description,
// the definition built entry by entry, the package and the three script lines.
#include <cstddef>
#include <optional>
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/files/pending_file.h"
#include "rotation/script/campaign_lines.h"
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_host.h"
#include "rotation/script/script_job.h"
#include "rotation/script/script_names.h"

namespace zindle {

// The writer's state for one Campaign command.
struct CampaignState {
    std::string campaignId;        // base name + campaign number, as typed
    std::string descriptionValue;  // "{" ... up to the description line, built up entry by entry
    std::string mapsValue;         // the maps line, built up entry by entry
};

// Asks the description ("Enter Campain Description") and starts the state:
// the last question of a WRITE. Throws CommandStop when the description
// cannot be written (also when, with the job's map list, it is longer than
// the game reads), and with a Cancelled notice when the prompt was cancelled.
CampaignState BeginCampaign(const ScriptNames& names, const RotationList& rotation, ScriptHost& host,
                            FileSystem& files);

// Entry k (from 0) of n.
void AddCampaignEntry(CampaignState& state, size_t k, size_t n, const MapName& entry);

// Makes the definition's bytes, then stages the script with the three
// campaign lines, writes the definition into a private scratch directory, has
// the zip component pack it into the package path and removes the scratch
// again. Throws CommandStop when a step fails (the scratch is removed then
// too). Returns a report when the scratch could not be removed after the
// package was made.
std::optional<std::string> FinishCampaign(const CampaignState& state, PendingFile& script, const ScriptNames& names,
                                          const MapName& firstEntry, ZipComponent& zip, FileSystem& files);

// T of the notice: the package, the script and how to use it.
std::string CampaignMessageTail(const ScriptNames& names);

}  // namespace zindle
