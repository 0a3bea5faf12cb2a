#pragma once
// What one map package (*.pk3) holds, read the way the game reads it: from
// its end record and central directory alone (and, when asked, from its
// scripts/*.arena entries), never from the whole file.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/packages/package_source.h"

namespace zindle {

struct PackageContents {
    // <name> of every maps/<name>.bsp entry, with "/" for "\" and the
    // package's own letter case.
    std::vector<std::string> maps;
    // The values of the "map" keys of the scripts/*.arena entries, as written.
    std::vector<std::string> arenaMaps;
};

// The package is no archive the game can read; what() says why.
class PackageUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PackageUnreadable, or FileFailure when the file's bytes cannot be
// read. An arena entry that cannot be read (encrypted, packed in another way,
// damaged) is passed over, as the game's menus pass it over.
PackageContents ReadPackage(PackageFile& package, bool withArenas);

// A name as the game compares it: A-Z lower-cased, "\" taken as "/".
std::string GameName(std::string_view name);

// The "map" values of an arena file's blocks ({ key value ... }), in order.
std::vector<std::string> ArenaMapNames(std::string_view text);

}  // namespace zindle
