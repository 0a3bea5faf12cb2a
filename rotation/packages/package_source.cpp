/*
 * Gives the in-memory package a bounds-checked read, and tests file names for the package suffix
 * and for bytes outside printable ASCII.
 */
#include "rotation/packages/package_source.h"

#include "rotation/files/file_system.h"

namespace zindle {

void PackageBytes::ReadInto(uint64_t offset, char* out, size_t n) {
    // Written as n > size - offset so that offset + n cannot overflow; with size 10, offset 8 and
    // n 3, the read is refused.
    if (offset > bytes_.size() || n > bytes_.size() - offset)
        throw FileFailure("(package in memory)", "read past the end");
    bytes_.copy(out, n, static_cast<size_t>(offset));
}

bool IsPackageName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".pk3";
}

bool ServerDeletesPackageName(std::string_view name) {
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) return true;
    }
    return false;
}

}  // namespace zindle
