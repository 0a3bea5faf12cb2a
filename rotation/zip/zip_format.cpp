/*
 * Writes and inspects plain zip archives by hand over zlib. BuildZipArchive writes, for each
 * entry, a local header and its data, recording the header's facts in a Placed. A second pass
 * writes one central record per entry from those facts, then the end record pointing at the
 * directory. ZipEntryNames goes the other way: it finds the end record from the back and walks
 * only the central directory.
 */
#include "rotation/zip/zip_format.h"

#include <zlib.h>

#include <ctime>
#include <limits>
#include <stdexcept>

#include "rotation/files/file_system.h"

namespace zindle {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndRecord = 0x06054b50;
constexpr uint16_t kVersion = 20;  // 2.0: deflate
constexpr uint16_t kUtf8NameFlag = 1 << 11;

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
// No bounds check here; ZipEntryNames checks each position before it reads.
uint16_t Get16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
uint32_t Get32(const std::string& s, size_t at) { return Get16(s, at) | static_cast<uint32_t>(Get16(s, at + 2)) << 16; }

// Raw deflate (no zlib header), as zip entries carry it.
std::string Deflate(const std::string& data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start deflating");
    // Ends the stream however this returns (the buffer below may fail to allocate).
    struct End {
        z_stream& stream;
        ~End() { deflateEnd(&stream); }
    } end{zs};
    // deflateBound is the most output deflate can produce for this input, so one Z_FINISH call can
    // end the stream inside this buffer.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    if (rc != Z_STREAM_END) throw std::runtime_error("zlib could not deflate the entry");
    return out;
}

// One entry's local header facts, kept so that its central record repeats the same values and can
// point back at the header's offset.
struct Placed {
    uint16_t method;
    uint16_t flags;
    uint32_t crc;
    uint32_t packedSize;
    uint32_t size;
    uint32_t offset;
};

// The fields from flags through extra length, identical in local and central headers; the extra
// field is always empty.
void PutCommonHeader(std::string& out, const Placed& p, const std::string& name, DosTime when) {
    Put16(out, p.flags);
    Put16(out, p.method);
    Put16(out, when.time);
    Put16(out, when.date);
    Put32(out, p.crc);
    Put32(out, p.packedSize);
    Put32(out, p.size);
    Put16(out, static_cast<uint16_t>(name.size()));
    Put16(out, 0);  // extra field length
}

}  // namespace

DosTime DosTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    DosTime t;
    // tm_year counts from 1900 and DOS dates from 1980, so an earlier clock gives the default
    // DosTime.
    if (local.tm_year < 80) return t;
    // Seconds go in two-second steps: 14:37:09 packs as 14<<11 | 37<<5 | 9/2 = 28672 + 1184 + 4 =
    // 29860.
    t.time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    t.date = static_cast<uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    return t;
}

std::string BuildZipArchive(const std::vector<ZipEntry>& entries, DosTime when) {
    constexpr size_t kMax = std::numeric_limits<uint32_t>::max();
    // Both entry counts in the end record are 16-bit, so more than 65535 entries cannot be
    // written.
    if (entries.size() > std::numeric_limits<uint16_t>::max())
        throw std::runtime_error("too many entries for a zip archive");
    std::string out;
    std::vector<Placed> placed;
    for (const ZipEntry& e : entries) {
        // Sizes are 32-bit and name lengths 16-bit; a data size of exactly 0xFFFFFFFF is refused
        // too.
        if (e.data.size() >= kMax || e.name.size() > std::numeric_limits<uint16_t>::max())
            throw std::runtime_error("entry too large for a zip archive: " + e.name);
        std::string packed = Deflate(e.data);
        // Every entry is deflated, then stored instead when that saves no byte: an empty entry
        // still deflates to a non-empty stream, so it is stored.
        bool store = packed.size() >= e.data.size();
        Placed p{};
        p.method = store ? 0 : 8;
        p.flags = IsAscii(e.name) ? 0 : kUtf8NameFlag;
        p.crc = static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(e.data.data()),
                                            static_cast<uInt>(e.data.size())));
        p.size = static_cast<uint32_t>(e.data.size());
        p.packedSize = static_cast<uint32_t>(store ? e.data.size() : packed.size());
        // Taken before the header is written, so it points at the signature.
        p.offset = static_cast<uint32_t>(out.size());
        Put32(out, kLocalHeader);
        Put16(out, kVersion);
        PutCommonHeader(out, p, e.name, when);
        out += e.name;
        out += store ? e.data : packed;
        // Checked after each entry, so every later offset and the directory start fit in 32 bits.
        if (out.size() >= kMax) throw std::runtime_error("archive too large without zip64");
        placed.push_back(p);
    }
    size_t centralStart = out.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Placed& p = placed[i];
        Put32(out, kCentralHeader);
        Put16(out, kVersion);  // made by: MS-DOS, 2.0
        Put16(out, kVersion);  // needed to extract
        PutCommonHeader(out, p, entries[i].name, when);
        Put16(out, 0);  // comment length
        Put16(out, 0);  // disk number
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, p.offset);
        out += entries[i].name;
    }
    size_t centralSize = out.size() - centralStart;
    if (out.size() >= kMax) throw std::runtime_error("archive too large without zip64");
    Put32(out, kEndRecord);
    Put16(out, 0);  // this disk
    Put16(out, 0);  // disk with the central directory
    Put16(out, static_cast<uint16_t>(entries.size()));
    Put16(out, static_cast<uint16_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(centralSize));
    Put32(out, static_cast<uint32_t>(centralStart));
    Put16(out, 0);  // comment length
    return out;
}

std::optional<std::vector<std::string>> ZipEntryNames(const std::string& bytes) {
    constexpr size_t kEndSize = 22;
    if (bytes.size() < kEndSize) return std::nullopt;
    // The end record sits in the last 64 KiB (its comment is at most that long).
    size_t lowest = bytes.size() > kEndSize + 0xFFFF ? bytes.size() - kEndSize - 0xFFFF : 0;
    size_t at = bytes.size() - kEndSize;
    for (;; --at) {
        // A signature alone is not enough: its comment length must reach exactly the last byte,
        // which rejects trailing bytes and stray signatures inside data.
        if (Get32(bytes, at) == kEndRecord && at + kEndSize + Get16(bytes, at + 20) == bytes.size()) break;
        if (at == lowest) return std::nullopt;
    }
    uint16_t count = Get16(bytes, at + 10);
    size_t pos = Get32(bytes, at + 16);
    size_t end = pos + Get32(bytes, at + 12);
    // The directory must end before the end record; this also keeps every read below inside the
    // bytes.
    if (end > at) return std::nullopt;
    std::vector<std::string> names;
    for (uint16_t i = 0; i < count; ++i) {
        if (pos + 46 > end || Get32(bytes, pos) != kCentralHeader) return std::nullopt;
        size_t nameLen = Get16(bytes, pos + 28);
        // A central record is 46 fixed bytes, then the name, extra field and comment, whose
        // lengths sit at 28, 30 and 32.
        size_t next = pos + 46 + nameLen + Get16(bytes, pos + 30) + Get16(bytes, pos + 32);
        if (next > end) return std::nullopt;
        names.push_back(bytes.substr(pos + 46, nameLen));
        pos = next;
    }
    return names;
}

}  // namespace zindle
