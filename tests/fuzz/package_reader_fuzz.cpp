// Feeds arbitrary bytes to the package reader as one package (and to the
// arena reader as one arena file), and compares the maps it lists with a
// plain second reading of the same bytes (support/plain_package.cpp): both
// must refuse the same files and list the same maps. A crash, a hang, a read
// past the end (a FileFailure escaping) or a difference is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rotation/packages/package_reader.h"
#include "support/plain_package.h"

namespace {

[[noreturn]] void Differ(const char* what) {
    std::fprintf(stderr, "package reader and plain reading differ: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    zindle::PackageBytes package(bytes);
    const std::optional<std::vector<std::string>> plain = zindle::fuzz::PlainPackageMaps(bytes);
    try {
        zindle::PackageReading all;
        all.arenaMaps = all.arenaTexts = all.campaigns = true;
        const zindle::PackageContents read = zindle::ReadPackage(package, all);
        if (!plain) Differ("only the reader read the package");
        if (read.maps != *plain) Differ("the maps");
        if (zindle::ReadPackage(package, false).maps != read.maps) Differ("the maps without the scripts");
        for (const zindle::PackageText& t : read.campaigns)
            if (!t.problem.empty() && !t.text.empty()) Differ("a campaign text with a problem");
    } catch (const zindle::PackageUnreadable&) {
        if (plain) Differ("only the plain reading read the package");
    }
    zindle::ArenaMapNames(bytes);
    return 0;
}
