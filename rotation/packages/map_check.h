#pragma once
// Before a rotation is written: are its maps in the packages of the folder
// the script goes to? Read from the packages' contents, not their file names
// (a package may hold several maps, or a map of another name; a campaign
// package holds none).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/packages/package_reader.h"
#include "rotation/packages/package_source.h"
#include "rotation/script/script_host.h"
#include "rotation/script/script_job.h"

namespace zindle {

// One of the six stock maps, compared as the game compares names. They
// always count as present: a workstation need not hold the game's own packages.
bool IsStockMap(std::string_view name);

// One package of the folder and what it holds; problem says why it could not
// be read (it then holds nothing).
struct PackageScan {
    std::string name;
    PackageContents contents;
    std::string problem;
    // The server deletes the package at start (ServerDeletesPackageName): it
    // is not read, and problem says so.
    bool deletedByServer = false;
    // "NAME could not be read: PROBLEM", or for a package the server deletes,
    // "NAME: PROBLEM".
    std::string Trouble() const;
};

// Every *.pk3 of folder (which ends in the separator), sorted by name.
// Throws FileFailure when the folder cannot be listed.
std::vector<PackageScan> ScanPackages(const std::string& folder, PackageFolders& packages, bool withArenas);

struct MissingMap {
    // A copy of the entry: a host may keep the report after the rotation
    // it was made from is gone.
    MapName entry;
    // The name of the package that holds the map when only an arena file
    // naming it is missing (Campaign); none when no package holds the map
    // at all (nearly always). One shared name per package, not a string in
    // each of up to 100,000 missing maps.
    std::shared_ptr<const std::string> holder;
    // Why the entry is missing, in words.
    std::string Reason() const;
    // The same written at out, which has ReasonSize() bytes of room; returns
    // the end of what it wrote. No string of its own: a report may name a
    // hundred thousand entries, and their lines are made in one buffer.
    size_t ReasonSize() const;
    char* PutReason(char* out) const;
};

struct MapCheckReport {
    std::string folder;                   // the folder searched, as given
    std::vector<MissingMap> missing;      // in rotation order, each entry once
    std::vector<PackageScan> unreadable;  // packages that could not be read
    std::vector<PackageScan> deleted;     // packages the server deletes at start
};

// The six stock maps always count as present, in every style: a workstation
// need not hold the game's own packages. In the Campaign style an entry is
// also missing when no arena file of the folder names it.
MapCheckReport CheckMaps(const RotationList& rotation, RotationStyle style, const std::string& folder,
                         std::vector<PackageScan> scans);

// The text of the question the window asks, CR LF between lines; the first
// 15 missing maps, unreadable and deleted packages, and how many more there are.
std::string MissingMapsQuestion(const MapCheckReport& report);

// The writer's step: checks the job's rotation against the packages of d;
// when something is missing or a package would be deleted by the server,
// asks the host whether to write anyway and, when
// it declines, throws CommandStop with a Cancelled notice. A folder that
// cannot be listed is left to the write itself to report.
void CheckRotationMaps(const ScriptJob& job, const std::string& d, ScriptHost& host, PackageFolders& packages);

}  // namespace zindle
