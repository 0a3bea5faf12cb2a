#include "rotation/reading/campaign_reading.h"

#include <algorithm>

#include "rotation/packages/campaign_definition.h"
#include "rotation/packages/package_reader.h"
#include "rotation/reading/console_text.h"
#include "rotation/script/campaign_lines.h"

namespace zindle {
namespace {

// The writer names its campaigns "cmpgn_<id>".
constexpr char kShortNamePrefix[] = "cmpgn_";

// The prefix is compared case-folded, so "CMPGN_rot2" gives "rot2". A name without the prefix is
// its own id; a name shorter than six bytes fails the compare whole.
std::string IdOf(const std::string& shortName) {
    if (LowerAscii(shortName.substr(0, sizeof kShortNamePrefix - 1)) == kShortNamePrefix)
        return shortName.substr(sizeof kShortNamePrefix - 1);
    return shortName;
}

// One definition block found in a package, with where it was found.
struct FoundBlock {
    CampaignBlock block;
    std::string entry;  // "scripts/x.campaign"
};

// Every campaign block a package defines, in order; problems with its
// definitions go into notes. Throws PackageUnreadable or FileFailure.
std::vector<FoundBlock> CampaignBlocks(PackageFolder& folder, const std::string& name,
                                       std::vector<std::string>& notes) {
    std::unique_ptr<PackageFile> file = folder.OpenPackage(name);
    PackageReading what;
    what.campaigns = true;
    PackageContents contents = ReadPackage(*file, what);
    std::vector<FoundBlock> found;
    for (const PackageText& text : contents.campaigns) {
        // An entry that could not be unpacked is noted and skipped, so the package's other entries
        // still count.
        if (!text.problem.empty()) {
            notes.push_back(name + ": " + text.path + " could not be read: " + text.problem);
            continue;
        }
        CampaignDefinition definition = ReadCampaignDefinition(text.text);
        // A refusal is only noted: whatever blocks the definition still holds are taken below.
        if (definition.refusal)
            notes.push_back(name + ": " + text.path + ": the game stops reading it at line " +
                            std::to_string(definition.refusal->line) + ": " + definition.refusal->reason);
        for (CampaignBlock& block : definition.blocks) found.push_back({std::move(block), text.path});
    }
    return found;
}

// Bytes that are no text of the code page are kept as they are, not dropped.
std::string Utf8(const std::string& bytes, FileSystem& files) { return files.FromCodePage(bytes).value_or(bytes); }

// The reading of one block; baseName: the script's name when a script
// named the campaign.
RotationReading ReadingOf(const FoundBlock& found, const std::string& baseName, FileSystem& files) {
    RotationReading reading;
    reading.job.style = RotationStyle::Campaign;
    std::string id = IdOf(found.block.shortname);
    // An empty id comes from an empty short name, or from one that is only the prefix. Cutting
    // after the last slash and dropping the nine-byte suffix turns "scripts/tour.campaign" into
    // "tour".
    if (id.empty()) {
        // No short name to go by: the definition's file name.
        id = found.entry.substr(found.entry.find_last_of("/\\") + 1);
        id.resize(id.size() - std::string(".campaign").size());
    }
    auto [name, number] = SplitCampaignId(Utf8(id, files), baseName);
    reading.job.configName = name;
    reading.job.campaignNumber = number;
    for (const std::string& map : found.block.maps) reading.job.rotation.push_back(Utf8(map, files));
    reading.description = TypedDescription(Utf8(found.block.description, files), reading.job.rotation);
    return reading;
}

ReadOutcome Refusal(std::string why) {
    ReadOutcome outcome;
    outcome.refusal = std::move(why);
    return outcome;
}

}  // namespace

// With baseName "Rot" and id "rot12b", the case-blind prefix match gives ("rot", "12b") in the
// id's own case. Without a matching base, "rot12" gives ("rot", "12") and "12" gives ("", "12").
std::pair<std::string, std::string> SplitCampaignId(const std::string& id, const std::string& baseName) {
    if (!baseName.empty() && id.size() >= baseName.size() &&
        LowerCaseText(id.substr(0, baseName.size())) == LowerCaseText(baseName))
        return {id.substr(0, baseName.size()), id.substr(baseName.size())};
    size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
    return {id.substr(0, digits), id.substr(digits)};
}

// The list is rebuilt with ListPiece for each map in order, so only an exact match at the end of
// the value is cut. An empty rotation leaves the value whole.
std::string TypedDescription(const std::string& value, const RotationList& maps) {
    std::string list;
    for (size_t k = 0; k < maps.size(); ++k) list += ListPiece(k, maps[k]);
    if (!list.empty() && value.size() >= list.size() &&
        value.compare(value.size() - list.size(), list.size(), list) == 0)
        return value.substr(0, value.size() - list.size());
    return value;
}

std::optional<RotationReading> ReadScriptCampaign(const std::string& shortName, const std::string& baseName,
                                                  const std::string& folder, FileSystem& files,
                                                  PackageFolders& packages, std::string& why) {
    const std::string id = IdOf(shortName);
    std::vector<std::string> names;
    std::unique_ptr<PackageFolder> opened;
    try {
        opened = packages.OpenFolder(folder);
        names = opened->ListPackages();
    } catch (const FileFailure& f) {
        why = FailureText("The script starts the campaign " + shortName + ", but its folder could not be listed",
                          f.path(), f.reason());
        return std::nullopt;
    }
    // "<id>.pk3" first: the writer's own package for it.
    const std::string own = LowerAscii(id + ".pk3");
    // Only the own package moves to the front, and the rest keep the listing's order, so it is
    // searched first.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return LowerAscii(n) == own; });
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        std::vector<std::string> notes;
        std::vector<FoundBlock> blocks;
        // A package that cannot be read is skipped; its failure goes into the reason only when it
        // is the own package.
        try {
            blocks = CampaignBlocks(*opened, name, notes);
        } catch (const PackageUnreadable& e) {
            if (LowerAscii(name) == own) problems.push_back(name + ": " + e.what());
            continue;
        } catch (const FileFailure& f) {
            if (LowerAscii(name) == own) problems.push_back(name + ": " + f.reason());
            continue;
        }
        for (const FoundBlock& found : blocks) {
            // The first matching block wins, even if a later package defines the same short name.
            if (LowerAscii(found.block.shortname) != LowerAscii(shortName)) continue;
            RotationReading reading = ReadingOf(found, baseName, files);
            reading.notes = notes;
            return reading;
        }
    }
    why = "The script starts the campaign " + shortName + ", but no package in " + folder + " defines it (" + id +
          ".pk3, or another package whose scripts/*.campaign has that short name).";
    for (const std::string& p : problems) why += "\r\n" + p;
    return std::nullopt;
}

ReadOutcome ReadCampaignPackageFile(const std::string& folder, const std::string& name, FileSystem& files,
                                    PackageFolders& packages) {
    const std::string path = folder + name;
    std::vector<std::string> notes;
    std::vector<FoundBlock> blocks;
    try {
        std::unique_ptr<PackageFolder> opened = packages.OpenFolder(folder);
        blocks = CampaignBlocks(*opened, name, notes);
    } catch (const PackageUnreadable& e) {
        return Refusal("Could not read the package " + path + ":\r\n" + e.what());
    } catch (const FileFailure& f) {
        return Refusal(FailureText("Could not read the package", f.path(), f.reason()));
    }
    // No blocks and no notes means the package defines no campaign, so it counts as a map package
    // and is not refused. With notes, its campaign entries failed.
    if (blocks.empty()) {
        if (!notes.empty()) {
            std::string why = "Could not read the campaign in " + path + ":";
            for (const std::string& n : notes) why += "\r\n" + n;
            return Refusal(why);
        }
        ReadOutcome outcome;
        outcome.mapPackage = true;
        return outcome;
    }
    RotationReading reading = ReadingOf(blocks.front(), "", files);
    reading.notes = notes;
    if (blocks.size() > 1)
        reading.notes.push_back("The package defines " + std::to_string(blocks.size()) + " campaigns; the first, " +
                                blocks.front().block.shortname + ", was read.");
    // This path applies the writer's rules here; a script's campaign gets them in
    // ReadRotationScript.
    ApplyWriterRules(reading, files);
    ReadOutcome outcome;
    outcome.reading = std::move(reading);
    return outcome;
}

}  // namespace zindle
