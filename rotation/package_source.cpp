/*
 * Reads byte ranges from a package held in memory and recognises package file names by their
 * ".pk3" ending, in any case.
 */
#include "package_source.h"

#include "file_system.h"

namespace zindle {

std::string PackageBytes::ReadAt(uint64_t offset, size_t n) {
    // Written as n > size - offset so that a huge offset + n cannot overflow.
    if (offset > bytes_.size() || n > bytes_.size() - offset)
        throw FileFailure("(package in memory)", "read past the end");
    return bytes_.substr(static_cast<size_t>(offset), n);
}

bool IsPackageName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".pk3";
}

}  // namespace zindle
