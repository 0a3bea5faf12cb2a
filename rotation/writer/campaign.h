#pragma once
// What the Campaign style does in place of the chain lines: the limit check,
// the definition built entry by entry, the package and the three script lines.
#include <cstddef>
#include <optional>
#include <string>

#include "rotation/script/campaign_lines.h"
#include "rotation/script/completion_notice.h"
#include "rotation/files/file_system.h"
#include "rotation/files/pending_file.h"
#include "rotation/script/script_host.h"
#include "rotation/script/script_job.h"

namespace zindle {

// The writer's state for one Campaign command.
struct CampaignState {
    std::string campaignId;        // base name + campaign number, as typed
    std::string descriptionValue;  // "{" ... up to the description line, built up entry by entry
    std::string mapsValue;         // the maps line, built up entry by entry
};

// The refusal of more than ten entries in a campaign, or nothing (go on).
std::optional<CompletionNotice> CheckCampaignLimit(RotationStyle style, size_t entryCount);

// The refusals that must come before the description prompt, once the names
// have passed CheckNames: an empty rotation, and a file at the package path
// that this program did not make for the same campaign. This program's own
// earlier package there is replaced only when the host agrees. Throws
// CommandStop with the refusal, or with a Cancelled notice when the host
// declines; d ends in the separator.
void CheckCampaignJob(const ScriptJob& job, const std::string& d, ScriptHost& host, FileSystem& files);

// Asks the description ("Enter Campain Description") and starts the state.
// Throws CommandStop when the description cannot be written (also when, with
// the job's map list, it is longer than the game reads), and with a Cancelled
// notice when the prompt was cancelled.
CampaignState BeginCampaign(const ScriptJob& job, ScriptHost& host, FileSystem& files);

// Entry k (from 0) of n.
void AddCampaignEntry(CampaignState& state, size_t k, size_t n, const MapName& entry);

// Adds the three campaign lines to the script and stages it, writes the
// definition into a private scratch directory, has the zip component pack it
// into d + CampaignId + ".pk3" and removes the scratch again. Throws
// CommandStop when a step fails (the scratch is removed then too). Returns a
// report when the scratch could not be removed after the package was made.
std::optional<std::string> FinishCampaign(const CampaignState& state, PendingFile& script, const std::string& d,
                                          const MapName& firstEntry, ZipComponent& zip, FileSystem& files);

// T of the notice: the package, the script and how to use it.
std::string CampaignMessageTail(const CampaignState& state, const std::string& d, const std::string& baseName);

}  // namespace zindle
