/*
 * Reads a rotation back from a script (.cfg) or a campaign package (.pk3) into a ReadOutcome
 * holding either a reading or a refusal. ReadRotationFile splits the path into folder and name,
 * sends packages to ReadCampaignPackageFile, and reads scripts under a size cap for
 * ReadRotationScript. That function turns a campaign script into its package's reading, and
 * otherwise converts the maps from the code page. Both paths end in ApplyWriterRules.
 */
#include "rotation/reading/rotation_reading.h"

#include "rotation/checks/entry_check.h"
#include "rotation/checks/name_check.h"
#include "rotation/reading/campaign_reading.h"
#include "rotation/reading/script_reader.h"
#include "rotation/script/script_names.h"

namespace zindle {
namespace {

// Only the text's letters are folded, so the suffix must be given in lower case.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
    std::string tail(suffix);
    if (text.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = text[text.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

size_t NameStart(const std::string& path) {
    // Where the separator is "/", a "\" belongs to the name; otherwise either character ends the
    // folder.
    size_t slash = path.find_last_of(kSeparator == '/' ? "/" : "/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

ReadOutcome Refusal(std::string why) {
    ReadOutcome outcome;
    outcome.refusal = std::move(why);
    return outcome;
}

}  // namespace

void ApplyWriterRules(RotationReading& reading, FileSystem& files) {
    RotationList kept;
    for (const MapName& entry : reading.job.rotation) {
        // Each refused entry moves to leftOut with its reason, and the kept entries keep their
        // order.
        if (std::optional<std::string> why = MapEntryRefusal(entry))
            reading.leftOut.push_back({entry, *why});
        else
            kept.push_back(entry);
    }
    reading.job.rotation = std::move(kept);
    // The name is checked after filtering, against names derived from the kept rotation.
    if (std::optional<CompletionNotice> refusal = CheckNames(reading.job, DeriveNames(reading.job), files)) {
        // The name is left for the user to type; the box says why.
        std::string text = refusal->text;
        // The notice's "Nothing was written." and everything after it are cut.
        if (size_t end = text.find("\r\nNothing was written."); end != std::string::npos) text.erase(end);
        reading.notes.push_back(text + "\r\nThe name was left out.");
        reading.job.configName.clear();
    }
}

ReadOutcome ReadRotationScript(const std::string& scriptName, std::string_view bytes, const std::string& folder,
                               FileSystem& files, PackageFolders& packages) {
    ScriptReading script = ReadScriptText(bytes);
    if (!script.read) return Refusal(RefusalWithLine(script));
    std::string baseName = scriptName;
    if (EndsWithNoCase(baseName, ".cfg")) baseName.resize(baseName.size() - 4);
    RotationReading reading;
    if (script.style == RotationStyle::Campaign) {
        std::string why;
        std::optional<RotationReading> campaign =
            ReadScriptCampaign(script.campaignShortName, baseName, folder, files, packages, why);
        if (!campaign) return Refusal(why);
        reading = std::move(*campaign);
    } else {
        reading.job.style = script.style;
        reading.job.configName = files.FromCodePage(baseName).value_or(baseName);
        for (const MapName& map : script.maps) {
            std::optional<std::string> text = files.FromCodePage(map);
            if (text) {
                reading.job.rotation.push_back(*text);
            } else {
                reading.leftOut.push_back({map, "holds bytes that are no text of the system's code page"});
            }
        }
    }
    // The script's notes go before any the campaign reading already holds.
    reading.notes.insert(reading.notes.begin(), script.notes.begin(), script.notes.end());
    ApplyWriterRules(reading, files);
    ReadOutcome outcome;
    outcome.reading = std::move(reading);
    return outcome;
}

bool IsRotationFile(const std::string& path) { return EndsWithNoCase(path, ".cfg") || EndsWithNoCase(path, ".pk3"); }

ReadOutcome ReadRotationFile(const std::string& path, FileSystem& files, PackageFolders& packages) {
    const bool script = EndsWithNoCase(path, ".cfg");
    if (!IsRotationFile(path))
        return Refusal("zindle reads rotation scripts (.cfg) and campaign packages (.pk3): " + path + " is neither.");
    std::string folder = path.substr(0, NameStart(path));
    // A bare "rot.cfg" gets the folder "." plus the separator, so packages are opened relative to
    // the working folder.
    if (folder.empty()) folder = std::string(".") + kSeparator;
    const std::string name = path.substr(NameStart(path));
    if (!script) return ReadCampaignPackageFile(folder, name, files, packages);
    std::optional<std::string> bytes;
    try {
        bytes = files.ReadIfExists(path, kMaxReadScript);
    } catch (const FileFailure& f) {
        return Refusal(FailureText("Could not read the script", f.path(), f.reason()));
    }
    if (!bytes) return Refusal(FailureText("Could not read the script", path, "There is no such file."));
    // The message states the limit in whole MiB: shifting right by 20 rounds it down.
    if (bytes->size() > kMaxReadScript)
        return Refusal("The script " + path + " is larger than " + std::to_string(kMaxReadScript >> 20) +
                       " MB; zindle writes no script that large.");
    ReadOutcome outcome = ReadRotationScript(name, *bytes, folder, files, packages);
    // Only a refusal gets the path in front; a reading passes through unchanged.
    if (!outcome.reading) outcome.refusal = "Could not read " + path + ":\r\n" + outcome.refusal;
    return outcome;
}

std::string LeftOutText(const std::vector<LeftOutEntry>& leftOut) {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const LeftOutEntry& e : leftOut) {
        // Groups keep the order in which their reasons first appear.
        auto group = groups.begin();
        while (group != groups.end() && group->first != e.reason) ++group;
        if (group == groups.end()) group = groups.insert(groups.end(), {e.reason, {}});
        // An empty entry is shown as "(an empty entry)" so that the list still names it.
        group->second.push_back(e.entry.empty() ? "(an empty entry)" : e.entry);
    }
    std::string text = std::to_string(leftOut.size()) + (leftOut.size() == 1 ? " map entry was" : " map entries were") +
                       " left out: zindle would not write them.";
    // Each reason gets its own line. For example, three entries, two with one reason, give the
    // count line followed by two "- reason: names" lines.
    for (const auto& [reason, entries] : groups) text += "\r\n- " + reason + ": " + NameList(entries, kNamedEntries);
    return text;
}

}  // namespace zindle
