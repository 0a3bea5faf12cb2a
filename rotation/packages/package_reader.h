#pragma once
// What one map package (*.pk3) holds, read the way the game reads it: from
// its end record and central directory alone (and, when asked, from its
// scripts/*.arena and scripts/*.campaign entries), never from the whole file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/packages/package_source.h"

namespace zindle {

// One scripts/*.arena or scripts/*.campaign entry.
struct PackageText {
    std::string path;     // the entry's name as stored (its own case, "\" kept)
    std::string text;     // its bytes, unpacked
    std::string problem;  // why it could not be read (text is then empty); empty when read
};

// What to read besides the maps. Only entries right in scripts/ count, as in
// the game (an extra folder level hides them); names are compared as the game
// compares them.
struct PackageReading {
    bool arenaMaps = false;   // PackageContents::arenaMaps
    bool arenaTexts = false;  // PackageContents::arenas
    bool campaigns = false;   // PackageContents::campaigns
};

struct PackageContents {
    // <name> of every maps/<name>.bsp entry, with "/" for "\" and the
    // package's own letter case.
    std::vector<std::string> maps;
    // The values of the "map" keys of the scripts/*.arena entries, as written.
    std::vector<std::string> arenaMaps;
    // The scripts/*.arena and scripts/*.campaign entries, in the central
    // directory's order.
    std::vector<PackageText> arenas;
    std::vector<PackageText> campaigns;
    // Every entry of the central directory, of whatever kind.
    uint32_t entryCount = 0;
};

// The package is no archive the game can read; what() says why.
class PackageUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PackageUnreadable, or FileFailure when the file's bytes cannot be
// read. An arena entry that cannot be read (encrypted, packed in another way,
// damaged, over 1 MiB, past 8 MiB of script text in the package) gives no
// arenaMaps, as the game's menus pass it over; in arenas and campaigns it
// comes with its problem.
PackageContents ReadPackage(PackageFile& package, const PackageReading& reading);
// The maps, and with withArenas the arenaMaps too.
PackageContents ReadPackage(PackageFile& package, bool withArenas);

// A name as the game compares it: A-Z lower-cased, "\" taken as "/".
std::string GameName(std::string_view name);

// The "map" values of an arena file's blocks ({ key value ... }), in order.
std::vector<std::string> ArenaMapNames(std::string_view text);

}  // namespace zindle
