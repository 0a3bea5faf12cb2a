#pragma once
// Reads the entries of a zip archive (stored or deflated), for checking packages.
#include <string>
#include <vector>

namespace zindle::test {

struct ZipEntry {
    std::string name;
    std::string data;
};

// The entries listed in the central directory; empty when the archive is unreadable.
std::vector<ZipEntry> ReadZip(const std::string& archive);

}  // namespace zindle::test
