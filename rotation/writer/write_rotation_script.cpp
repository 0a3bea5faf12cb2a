#include "rotation/writer/write_rotation_script.h"

#include "rotation/writer/campaign.h"
#include "rotation/script/command_stop.h"
#include "rotation/script/cycle_lines.h"
#include "rotation/checks/entry_check.h"
#include "rotation/checks/length_check.h"
#include "rotation/checks/name_check.h"
#include "rotation/packages/map_check.h"
#include "rotation/files/pending_file.h"
#include "rotation/writer/write_rotation_script_with.h"

namespace zindle {
namespace {

std::string WithSeparator(const std::string& dir) {
    if (!dir.empty() && dir.back() == kSeparator) return dir;
    return dir + kSeparator;
}

CompletionNotice Completed(RotationStyle style, const std::string& d, const std::string& tail) {
    return CompletionNotice{std::string(StyleMessageWord(style)) + "\r\n\r\n" + d + tail + "\r\nHas Been Created",
                            NoticeIcon::Exclamation, NoticeOutcome::Written};
}

CompletionNotice WriteCycle(const ScriptJob& job, PendingFile& script, const std::string& d) {
    FileStep("Could not write the script file", [&] {
        script.StageFrom([&](const PendingFile::TextSink& sink) { WriteCycleScript(job.style, job.rotation, sink); });
    });
    FileStep("Could not replace the script file", [&] { script.Commit(); });
    return Completed(job.style, d, job.configName);
}

CompletionNotice WriteCampaign(const ScriptJob& job, ScriptHost& host, FileSystem& files, PendingFile& script,
                               const std::string& d) {
    CampaignState state = BeginCampaign(job, host, files);
    for (size_t k = 0; k < job.rotation.size(); ++k) AddCampaignEntry(state, k, job.rotation.size(), job.rotation[k]);
    std::optional<std::string> leftover =
        FinishCampaign(state, script, d, job.rotation.front(), host.Zip(), files);
    std::string package = d + state.campaignId + ".pk3";
    try {
        script.Commit();
    } catch (const FileFailure& f) {
        // The package is in place by now; the earlier script is kept, so the
        // server goes on with the campaign it started before.
        return CriticalNotice(FailureText("Could not replace the script file", f.path(), f.reason()) +
                              "\r\nThe package " + package + " was written; the earlier script was kept.");
    }
    if (leftover)
        return CriticalNotice(*leftover + "\r\nThe package " + package + " and the script " + script.path() +
                              " were written.");
    return Completed(job.style, d, CampaignMessageTail(state, d, ScriptBaseName(job.configName)));
}

}  // namespace

CompletionNotice WriteRotationScriptWith(const ScriptJob& job, ScriptHost& host, FileSystem& files,
                                         PackageFolders& packages) {
    try {
        // Refusals, before anything is written or asked.
        if (auto refusal = CheckCampaignLimit(job.style, job.rotation.size())) return *refusal;
        if (auto refusal = CheckMapEntries(job.rotation, files)) return *refusal;
        if (auto refusal = CheckNames(job, files)) return *refusal;
        if (auto refusal = CheckLengths(job, files)) return *refusal;

        const std::string d = WithSeparator(job.scriptDirectory);
        PendingFile script(files, d + ScriptBaseName(job.configName) + ".cfg");
        if (job.style == RotationStyle::Campaign) CheckCampaignJob(job, d, host, files);
        CheckRotationMaps(job, d, host, packages);
        if (job.style == RotationStyle::Campaign) return WriteCampaign(job, host, files, script, d);
        return WriteCycle(job, script, d);
    } catch (const CommandStop& stop) {
        return stop.notice;
    }
}

CompletionNotice WriteRotationScript(const ScriptJob& job, ScriptHost& host) {
    return WriteRotationScriptWith(job, host, SystemFiles(), SystemPackages());
}

}  // namespace zindle
