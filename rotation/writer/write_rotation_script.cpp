#include "rotation/writer/write_rotation_script.h"

#include "rotation/checks/job_check.h"
#include "rotation/files/pending_file.h"
#include "rotation/packages/map_check.h"
#include "rotation/script/command_stop.h"
#include "rotation/script/cycle_lines.h"
#include "rotation/script/script_names.h"
#include "rotation/writer/campaign.h"
#include "rotation/writer/write_rotation_script_with.h"

namespace zindle {
namespace {

CompletionNotice Completed(RotationStyle style, const std::string& d, const std::string& tail) {
    return CompletionNotice{std::string(StyleMessageWord(style)) + "\r\n\r\n" + d + tail + "\r\nHas Been Created",
                            NoticeIcon::Exclamation, NoticeOutcome::Written};
}

CompletionNotice WriteCycle(const ScriptJob& job, const ScriptNames& names, FileSystem& files) {
    PendingFile script(files, names.scriptPath);
    FileStep("Could not write the script file", [&] {
        script.StageFrom([&](const PendingFile::TextSink& sink) { WriteCycleScript(job.style, job.rotation, sink); });
    });
    FileStep("Could not replace the script file", [&] { script.Commit(); });
    return Completed(job.style, names.folder, job.configName);
}

CompletionNotice WriteCampaign(const ScriptJob& job, const ScriptNames& names, const CampaignState& state,
                               ZipComponent& zip, FileSystem& files) {
    PendingFile script(files, names.scriptPath);
    std::optional<std::string> leftover = FinishCampaign(state, script, names, job.rotation.front(), zip, files);
    try {
        script.Commit();
    } catch (const FileFailure& f) {
        // The package is in place by now; the earlier script is kept, so the
        // server goes on with the campaign it started before.
        return CriticalNotice(FailureText("Could not replace the script file", f.path(), f.reason()) +
                              "\r\nThe package " + names.packagePath + " was written; the earlier script was kept.");
    }
    if (leftover)
        return CriticalNotice(*leftover + "\r\nThe package " + names.packagePath + " and the script " +
                              names.scriptPath + " were written.");
    return Completed(job.style, names.folder, CampaignMessageTail(names));
}

}  // namespace

// One WRITE in three steps: the refusals, the questions, the files. Nothing
// in the folder changes before the third (not even the sweep of a crashed
// writer's temporary file), so a refusal or a declined question leaves the
// folder as it was.
CompletionNotice WriteRotationScriptWith(const ScriptJob& job, ScriptHost& host, FileSystem& files,
                                         PackageFolders& packages) {
    try {
        const ScriptNames names = DeriveNames(job);

        const JobCheck check = CheckJob(job, names, files);
        if (check.refusal) return *check.refusal;

        if (check.earlierPackage && !host.ReplaceEarlierPackage(names.packagePath))
            return CancelledNotice("The earlier package " + names.packagePath + " was kept, and nothing was written.");
        CheckRotationMaps(job, names.folder, host, packages);
        if (job.style != RotationStyle::Campaign) return WriteCycle(job, names, files);
        CampaignState state = BeginCampaign(names, job.rotation, host, files);
        for (size_t k = 0; k < job.rotation.size(); ++k)
            AddCampaignEntry(state, k, job.rotation.size(), job.rotation[k]);

        return WriteCampaign(job, names, state, host.Zip(), files);
    } catch (const CommandStop& stop) {
        return stop.notice;
    }
}

CompletionNotice WriteRotationScript(const ScriptJob& job, ScriptHost& host) {
    return WriteRotationScriptWith(job, host, SystemFiles(), SystemPackages());
}

}  // namespace zindle
