/*
 * Reads every entry of a ZIP archive held in memory: the end record is located by scanning
 * backwards, its entry count and directory offset lead to each central directory header, and each
 * header points to a local header after which the data starts. Stored entries are copied and
 * deflated ones are inflated through zlib. Any malformed header, unsupported method or failed
 * inflate makes the whole result empty rather than partial.
 */
#include "editor/form/tests/zip_reader.h"

#include <zlib.h>

#include <cstdint>

namespace zindle::test {

namespace {

// Little-endian: bytes 0x34 0x12 read as 0x1234.
uint32_t U16(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8;
}
uint32_t U32(const std::string& s, size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }

bool Inflate(const std::string& in, size_t size, std::string& out) {
    out.assign(size, '\0');
    z_stream z{};
    // Negative window bits select raw deflate data with no zlib header, as ZIP stores it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(size);
    int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // Success needs both the end of the stream and exactly the size the directory promised.
    return r == Z_STREAM_END && z.total_out == size;
}

}  // namespace

std::vector<ZipEntry> ReadZip(const std::string& a) {
    std::vector<ZipEntry> out;
    if (a.size() < 22) return out;
    size_t eocd = std::string::npos;
    // Searches from the last position a 22-byte end record could start, down to offset 0, so a
    // trailing archive comment is skipped.
    for (size_t i = a.size() - 22 + 1; i-- > 0;)
        if (U32(a, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd == std::string::npos) return out;
    size_t count = U16(a, eocd + 10), at = U32(a, eocd + 16);
    for (size_t e = 0; e < count; ++e) {
        if (at + 46 > a.size() || U32(a, at) != 0x02014b50) return {};
        uint32_t method = U16(a, at + 10), csize = U32(a, at + 20), usize = U32(a, at + 24);
        size_t nameLen = U16(a, at + 28), extraLen = U16(a, at + 30), commentLen = U16(a, at + 32);
        size_t local = U32(a, at + 42);
        ZipEntry entry;
        entry.name = a.substr(at + 46, nameLen);
        if (local + 30 > a.size() || U32(a, local) != 0x04034b50) return {};
        // The local header's own name and extra lengths are used, since they may differ from the
        // central directory's.
        size_t data = local + 30 + U16(a, local + 26) + U16(a, local + 28);
        if (data + csize > a.size()) return {};
        std::string packed = a.substr(data, csize);
        if (method == 0)
            entry.data = packed;
        else if (method != 8 || !Inflate(packed, usize, entry.data))
            return {};
        out.push_back(entry);
        // Each central header is 46 fixed bytes followed by its name, extra field and comment.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return out;
}

}  // namespace zindle::test
