#pragma once
// A plain PKZIP archive in memory: stored or deflated entries, sizes and CRC
// in the local headers, no data descriptors, no zip64, no encryption.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zindle {

struct ZipEntry {
    std::string name;  // "/" between folders; UTF-8 (flagged as such when not ASCII)
    std::string data;
};

// Date and time as the archive records them (local time, two-second steps).
struct DosTime {
    uint16_t time = 0;
    uint16_t date = (1 << 5) | 1;  // 1980-01-01
};
DosTime DosTimeNow();

// Each entry is deflated, or stored when deflating would not make it smaller.
// Throws std::runtime_error when an entry exceeds what the format holds
// without zip64 or zlib fails.
std::string BuildZipArchive(const std::vector<ZipEntry>& entries, DosTime when);

// The entry names of an archive, from its central directory; nothing when the
// bytes are not a zip archive this program can read.
std::optional<std::vector<std::string>> ZipEntryNames(const std::string& bytes);

}  // namespace zindle
