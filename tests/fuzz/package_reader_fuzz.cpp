// Feeds arbitrary bytes to the package reader as one package (and to the
// arena reader as one arena file). A rejected package is fine; a crash, a
// hang, or a read past the end (a FileFailure escaping) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rotation/packages/package_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    zindle::PackageBytes package(bytes);
    try {
        zindle::ReadPackage(package, true);
    } catch (const zindle::PackageUnreadable&) {
    }
    zindle::ArenaMapNames(bytes);
    return 0;
}
