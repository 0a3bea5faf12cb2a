/*
 * Reads an archive back for the tests without the writer's zip code. A first pass walks local
 * headers from offset 0, unpacks each entry, checks its CRC and keeps what each header said. A
 * second pass needs one central directory record per local header, in the same order, repeating
 * those facts. The end record must then sit right after the directory and close the archive. A
 * mismatched field fails the current test and reading goes on; a break in the structure returns an
 * empty map.
 */
#include "zip_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace zindle::test {
namespace {

// Little-endian, as every zip field is; at() throws std::out_of_range for a field past the end of
// the bytes.
uint32_t U16(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s.at(at)) | static_cast<unsigned char>(s.at(at + 1)) << 8;
}
uint32_t U32(const std::string& s, size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }

// Raw inflate (negative window bits, no zlib header) in one call into a buffer of exactly the
// declared size, so the stream must end there and use every packed byte.
std::string Inflate(const std::string& packed, size_t size) {
    std::string out(size, '\0');
    z_stream zs{};
    EXPECT_EQ(inflateInit2(&zs, -MAX_WBITS), Z_OK);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    EXPECT_EQ(rc, Z_STREAM_END) << "deflate stream does not end where the sizes say";
    EXPECT_EQ(zs.total_out, size);
    EXPECT_EQ(zs.total_in, packed.size());
    inflateEnd(&zs);
    return out;
}

}  // namespace

std::map<std::string, ReadEntry> ReadZipChecked(const std::string& a) {
    std::map<std::string, ReadEntry> entries;
    struct Local {
        std::string name;
        uint32_t offset, crc, packed, size;
        uint16_t method;
    };
    std::vector<Local> locals;
    size_t pos = 0;
    // Stops at the first four bytes that are not the local header signature (kLocalHeader in the
    // writer), which in a well-formed archive is the first central record.
    while (pos + 4 <= a.size() && U32(a, pos) == 0x04034b50) {
        uint16_t flags = U16(a, pos + 6);
        EXPECT_EQ(flags & 0x0009, 0u) << "encrypted or with a data descriptor";
        Local l{};
        l.offset = static_cast<uint32_t>(pos);
        l.method = U16(a, pos + 8);
        l.crc = U32(a, pos + 14);
        l.packed = U32(a, pos + 18);
        l.size = U32(a, pos + 22);
        size_t nameLen = U16(a, pos + 26), extraLen = U16(a, pos + 28);
        l.name = a.substr(pos + 30, nameLen);
        size_t dataAt = pos + 30 + nameLen + extraLen;
        // Checked before substr, so a packed size larger than the remaining bytes fails the test
        // instead of yielding a short entry.
        if (dataAt + l.packed > a.size()) {
            ADD_FAILURE() << "entry data runs past the end";
            return {};
        }
        std::string packed = a.substr(dataAt, l.packed);
        ReadEntry e;
        e.method = l.method;
        if (l.method == 0) {
            EXPECT_EQ(l.packed, l.size);
            e.data = packed;
        } else if (l.method == 8) {
            e.data = Inflate(packed, l.size);
        } else {
            ADD_FAILURE() << "unexpected method " << l.method;
        }
        // Computed over the unpacked bytes, so both a wrong stored CRC and a wrong inflate show up
        // here.
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        EXPECT_EQ(crc, l.crc) << "CRC of " << l.name;
        entries[l.name] = e;
        locals.push_back(l);
        pos = dataAt + l.packed;
    }
    // Central directory: one record per local header, the same facts.
    size_t central = pos;
    for (const Local& l : locals) {
        if (pos + 46 > a.size() || U32(a, pos) != 0x02014b50) {
            ADD_FAILURE() << "central directory record missing for " << l.name;
            return {};
        }
        EXPECT_EQ(U16(a, pos + 10), l.method);
        EXPECT_EQ(U32(a, pos + 16), l.crc);
        EXPECT_EQ(U32(a, pos + 20), l.packed);
        EXPECT_EQ(U32(a, pos + 24), l.size);
        EXPECT_EQ(U32(a, pos + 42), l.offset);
        size_t nameLen = U16(a, pos + 28);
        EXPECT_EQ(a.substr(pos + 46, nameLen), l.name);
        pos += 46 + nameLen + U16(a, pos + 30) + U16(a, pos + 32);
    }
    // End record: right after the directory, counting it exactly.
    if (pos + 22 != a.size() || U32(a, pos) != 0x06054b50) {
        ADD_FAILURE() << "end record not where it belongs";
        return {};
    }
    EXPECT_EQ(U16(a, pos + 8), locals.size());
    EXPECT_EQ(U16(a, pos + 10), locals.size());
    EXPECT_EQ(U32(a, pos + 12), pos - central);
    EXPECT_EQ(U32(a, pos + 16), central);
    return entries;
}

}  // namespace zindle::test
