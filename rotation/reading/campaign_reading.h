#pragma once
// Campaigns read back: the package that defines one, found beside a campaign
// script or given itself.
#include <optional>
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"
#include "rotation/reading/rotation_reading.h"

namespace zindle {

// The campaign a script starts (its short name as the script names it),
// read from its package in folder: "<id>.pk3", or any package there whose
// definition has that short name. baseName: the script's name without
// ".cfg". Nothing, with the reason in why, when no package defines it.
std::optional<RotationReading> ReadScriptCampaign(const std::string& shortName, const std::string& baseName,
                                                  const std::string& folder, FileSystem& files,
                                                  PackageFolders& packages, std::string& why);

// A package given by name in folder (ending in the separator).
ReadOutcome ReadCampaignPackageFile(const std::string& folder, const std::string& name, FileSystem& files,
                                    PackageFolders& packages);

// The name and number of a campaign id: after baseName when the id starts
// with it, otherwise the id less its trailing digits and those digits.
std::pair<std::string, std::string> SplitCampaignId(const std::string& id, const std::string& baseName);

// The description as typed: the value less the map list "**1. a*2. b" that
// the writer appends, when it ends with exactly that list.
std::string TypedDescription(const std::string& value, const RotationList& maps);

}  // namespace zindle
