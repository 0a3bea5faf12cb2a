#include "rotation/checks/job_check.h"

#include <string>
#include <vector>

#include "rotation/checks/entry_check.h"
#include "rotation/checks/name_check.h"
#include "rotation/script/game_limits.h"
#include "rotation/zip/zip_format.h"

namespace zindle {
namespace {

// Packages this program makes hold one short definition; anything larger at
// the package path is someone else's file (a map package, say) and is not
// read whole.
constexpr size_t kPackageLimit = 1 << 20;

// Whether the package path is free, holds this campaign's earlier package, or
// the refusal of what is in the way.
JobCheck CheckPackagePath(const ScriptNames& names, FileSystem& files) {
    std::optional<std::string> existing;
    try {
        existing = files.ReadIfExists(names.packagePath, kPackageLimit);
    } catch (const FileFailure& f) {
        return {CriticalNotice(FailureText("Could not read the file at the package path", f.path(), f.reason()))};
    }
    if (!existing) return {};
    std::optional<std::vector<std::string>> entries = ZipEntryNames(*existing);
    if (entries && entries->size() == 1 && entries->front() == PackageEntryName(names.campaignId))
        return {std::nullopt, true};
    return {CriticalNotice("A file that is not this campaign's package is in the way:\r\n" + names.packagePath +
                           "\r\nIt was not replaced, and nothing was written. Move it away or choose another name "
                           "or number.")};
}

}  // namespace

std::string PackageEntryName(const std::string& campaignId) { return "scripts/" + campaignId + ".campaign"; }

std::optional<CompletionNotice> CheckCampaignLimit(RotationStyle style, size_t entryCount) {
    if (style != RotationStyle::Campaign || entryCount <= kMaxCampaignMaps) return std::nullopt;
    return CriticalNotice("You Can only select up to 10 maps in a Campain\r\nYou have " + std::to_string(entryCount) +
                          " Selected");
}

JobCheck CheckJob(const ScriptJob& job, const ScriptNames& names, FileSystem& files) {
    if (auto refusal = CheckCampaignLimit(job.style, job.rotation.size())) return {refusal};
    if (auto refusal = CheckMapEntries(job.rotation)) return {refusal};
    if (auto refusal = CheckNames(job, names, files)) return {refusal};
    if (job.style != RotationStyle::Campaign) return {};
    if (job.rotation.empty())
        return {CriticalNotice("A Campaign needs at least one map in the rotation.\r\nNothing was written.")};
    return CheckPackagePath(names, files);
}

}  // namespace zindle
