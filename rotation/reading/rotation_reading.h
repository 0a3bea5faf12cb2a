#pragma once
// A rotation read back from a script or a campaign package, in the shape of
// the job that would write it again, after the writer's own rules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"
#include "rotation/script/script_job.h"

namespace zindle {

// An entry the writer would refuse, and why (the writer's phrase).
struct LeftOutEntry {
    std::string entry;
    std::string reason;
};

struct RotationReading {
    // style, rotation, configName (the name as read) and, for a campaign,
    // campaignNumber; no scriptDirectory. All UTF-8.
    ScriptJob job;
    std::string description;  // Campaign: as typed, without the map list
    // What was changed on the way (a game type, a second campaign...).
    std::vector<std::string> notes;
    std::vector<LeftOutEntry> leftOut;
};

struct ReadOutcome {
    std::optional<RotationReading> reading;
    // A package that holds no campaign: there is no rotation in it.
    bool mapPackage = false;
    // Neither: why, with the line where reading stopped for a script.
    std::string refusal;
};

// Reads a script (".cfg") or a package (".pk3", by the name's ending, case
// ignored); anything else is refused. Never changes a file, never throws.
ReadOutcome ReadRotationFile(const std::string& path, FileSystem& files, PackageFolders& packages);

// True for the paths ReadRotationFile reads: a script (".cfg") or a campaign
// package (".pk3"), letter case ignored.
bool IsRotationFile(const std::string& path);

// A script's bytes; scriptName is its file name (no folder), folder where
// a campaign's package is looked for (ending in the separator).
ReadOutcome ReadRotationScript(const std::string& scriptName, std::string_view bytes, const std::string& folder,
                               FileSystem& files, PackageFolders& packages);

// Leaves out the entries the writer would refuse (into leftOut) and a name
// it would refuse (with a note).
void ApplyWriterRules(RotationReading& reading, FileSystem& files);

// The left-out entries for a box: one line per reason naming its entries.
std::string LeftOutText(const std::vector<LeftOutEntry>& leftOut);

// Files larger than this are no script or campaign package zindle wrote.
inline constexpr size_t kMaxReadScript = 64u << 20;

}  // namespace zindle
