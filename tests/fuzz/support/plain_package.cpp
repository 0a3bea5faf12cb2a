#include "support/plain_package.h"

#include <cstdint>

namespace zindle::fuzz {
namespace {

// Little-endian read of `width` bytes at `at`, folding from the highest byte down. Bytes 50 4B 05
// 06 give 0x06054b50. Callers keep `at + width` within the string.
uint32_t Le(const std::string& b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Lower-cased, "\" as "/".
std::string Folded(const std::string& s) {
    std::string out;
    // Lower-cases ASCII letters only, so bytes of 0x80 and above keep their value.
    for (char c : s) out += c == '\\' ? '/' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> PlainPackageMaps(const std::string& b) {
    const size_t size = b.size();
    if (size < 22) return std::nullopt;
    // The last end record whose 22 bytes lie in the last 64 KiB.
    const size_t lowest = size > 65536 ? size - 65536 : 0;
    size_t end = size;  // none yet
    // Scans forward and keeps overwriting `end`, so the last signature that still has 22 bytes
    // after it wins.
    for (size_t at = lowest; at + 22 <= size; ++at)
        if (Le(b, at, 4) == 0x06054b50) end = at;
    if (end == size) return std::nullopt;
    const uint32_t disk = Le(b, end + 4, 2), cdDisk = Le(b, end + 6, 2), onDisk = Le(b, end + 8, 2),
                   count = Le(b, end + 10, 2), cdSize = Le(b, end + 12, 4), cdOffset = Le(b, end + 16, 4);
    if (end >= 20 && Le(b, end - 20, 4) == 0x07064b50) return std::nullopt;  // zip64 locator
    if (cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) return std::nullopt;
    if (disk != 0 || cdDisk != 0 || onDisk != count) return std::nullopt;
    // The sum is taken in 64 bits so that a large offset plus size cannot wrap past the check.
    if (uint64_t{cdOffset} + cdSize > end) return std::nullopt;
    if (cdSize > (64u << 20)) return std::nullopt;
    // Each central entry has 46 fixed bytes, so more entries than `cdSize / 46` cannot fit.
    if (uint64_t{count} * 46 > cdSize) return std::nullopt;
    // The directory ends where the end record begins (a stub in front moves everything).
    const size_t cdStart = end - cdSize;
    std::vector<std::string> maps;
    size_t pos = cdStart;
    for (uint32_t k = 0; k < count; ++k) {
        if (pos + 46 > end) return std::nullopt;
        if (Le(b, pos, 4) != 0x02014b50) return std::nullopt;
        const size_t nameLength = Le(b, pos + 28, 2);
        // The next entry follows the 46 fixed bytes plus the name, extra and comment lengths.
        const size_t next = pos + 46 + nameLength + Le(b, pos + 30, 2) + Le(b, pos + 32, 2);
        if (nameLength > 4096 || next > end) return std::nullopt;
        const std::string name = b.substr(pos + 46, nameLength);
        if (name.find('\0') != std::string::npos) return std::nullopt;
        // All-ones sizes or local-header offset mean the real value sits in zip64 extra data,
        // which this reader refuses.
        if (Le(b, pos + 20, 4) == 0xFFFFFFFF || Le(b, pos + 24, 4) == 0xFFFFFFFF || Le(b, pos + 42, 4) == 0xFFFFFFFF)
            return std::nullopt;
        const std::string folded = Folded(name);
        // The `> 9` test demands at least one character between "maps/" and ".bsp".
        // "Maps\Oasis.BSP" folds to "maps/oasis.bsp" and yields "Oasis", keeping the original
        // case.
        if (folded.size() > 9 && folded.compare(0, 5, "maps/") == 0 &&
            folded.compare(folded.size() - 4, 4, ".bsp") == 0) {
            std::string map = name.substr(5, name.size() - 9);
            for (char& c : map)
                if (c == '\\') c = '/';
            maps.push_back(map);
        }
        pos = next;
    }
    // The entries must fill the directory exactly, up to the end record.
    if (pos != end) return std::nullopt;
    return maps;
}

}  // namespace zindle::fuzz
