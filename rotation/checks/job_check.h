#pragma once
// The writer's checking step: every refusal that needs no answer from the
// user, made before anything is asked or any file changes.
#include <cstddef>
#include <optional>

#include "rotation/files/file_system.h"
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_job.h"
#include "rotation/script/script_names.h"

namespace zindle {

// What the checking step found: the refusal, or leave to go on and whether
// this program's own earlier package of the same campaign id lies at the
// package path (the user is asked before it is replaced).
struct JobCheck {
    std::optional<CompletionNotice> refusal;
    bool earlierPackage = false;
};

// In this order: more than ten entries in a campaign, the map entries, the
// names, an empty campaign, and a file at the package path that this program
// did not make for the same campaign (or that cannot be read).
JobCheck CheckJob(const ScriptJob& job, const ScriptNames& names, FileSystem& files);

// The refusal of more than ten entries in a campaign, or nothing (go on).
std::optional<CompletionNotice> CheckCampaignLimit(RotationStyle style, size_t entryCount);

// "scripts/<campaignId>.campaign": the one entry of the packages this program makes.
std::string PackageEntryName(const std::string& campaignId);

}  // namespace zindle
