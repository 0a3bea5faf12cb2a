#pragma once
// A pre-flight of a server's package folder as a whole: what the server
// would delete, skip, drop or never find, and what players' menus would
// lose, among all the packages there (not only those this program wrote).
// Reads the packages' central directories and their scripts/*.campaign and
// scripts/*.arena entries; changes nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "rotation/packages/package_source.h"

namespace zindle {

enum class FindingLevel { Error, Warning };

// In the order the findings of one package are listed.
enum class FindingKind {
    DeletedName = 1,      // the server deletes the package at start
    DroppedDefinition,    // a campaign file or campaign the server drops
    UnstartableCampaign,  // no wolfmp type, or a next key
    HiddenCampaignFile,   // scripts/NAME.campaign of 64 bytes or more
    MissingCampaignMap,   // no maps/NAME.bsp, or a name over 54 bytes
    UnreadablePackage,    // the server skips it
    MapWithoutArena,      // the menus cannot show the map
    SharedShortname,      // another package defines the same campaign
    ArenaStops,           // the menus stop reading an arena file
    BriefingListFull,     // clients show no briefing past the first 1,024 bytes of names
    OldVersions,          // several versions of one campaign this program wrote
};

struct FolderFinding {
    FindingLevel level;
    FindingKind kind;
    std::string package;  // its file name
    std::string what;
};

struct FolderReport {
    size_t packages = 0;       // *.pk3 files in the folder
    size_t campaignFiles = 0;  // scripts/*.campaign entries in the packages read
    // Sorted by package name, then by kind; in the order found within that.
    std::vector<FolderFinding> findings;
    size_t Count(FindingLevel level) const;
};

// Checks every *.pk3 of folder (which ends in the separator). Throws
// FileFailure when the folder cannot be listed.
FolderReport CheckFolder(const std::string& folder, PackageFolders& packages);

// "error: PACKAGE: what" or "warning: PACKAGE: what"; control bytes (of
// names and values read from the packages) shown as \xNN, so that one
// finding stays one line.
std::string FindingLine(const FolderFinding& finding);

// "checked N packages, M campaign files: E errors, W warnings"
std::string SummaryLine(const FolderReport& report);

}  // namespace zindle
