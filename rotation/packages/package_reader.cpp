#include "rotation/packages/package_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/word_bytes.h"

namespace zindle {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndRecord = 0x06054b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr size_t kLocatorSize = 20;
// Most packages carry no comment, or a short one: their end record lies in
// the last few bytes. Reading little first keeps the copy small; a central
// directory not in those bytes is then read by itself, at its exact size.
constexpr size_t kFirstRead = 256;
// The game looks for the end record in the last 64 KiB only.
constexpr size_t kTailWindow = 64 * 1024;
// Far beyond any real package (65,535 entries of 1 KiB names), far below
// what would strain memory.
constexpr uint64_t kMaxCentralSize = 64ull << 20;
constexpr size_t kMaxNameLength = 4096;
constexpr size_t kMaxScriptSize = 1 << 20;
// Real packages hold a few arena and campaign files; many entries may point at
// the same packed bytes, so the script text read from one package is bounded
// as a whole.
constexpr size_t kMaxScriptTotal = 8 << 20;

// Little-endian fields, read with one load each where the machine is
// little-endian itself (every machine the game runs on).
template <class T>
T GetLittle(std::string_view s, size_t at) {
    T value = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&value, s.data() + at, sizeof value);
#else
    for (size_t i = 0; i < sizeof value; ++i) value |= static_cast<T>(static_cast<unsigned char>(s[at + i])) << 8 * i;
#endif
    return value;
}
uint16_t Get16(std::string_view s, size_t at) { return GetLittle<uint16_t>(s, at); }
uint32_t Get32(std::string_view s, size_t at) { return GetLittle<uint32_t>(s, at); }

// The two bytes of an entry name that matter before it is read on.
struct NameBytes {
    bool nul = false;
    bool backslash = false;
};

// Looks at eight bytes at a time (a package may hold 65,535 entries; byte by
// byte, this was half of reading one), the last eight again where the name
// is not a multiple of eight long.
NameBytes LookAtName(std::string_view name) {
    NameBytes found;
    if (name.size() < 8) {
        for (char c : name) {
            found.nul |= c == '\0';
            found.backslash |= c == '\\';
        }
        return found;
    }
    uint64_t nul = 0, backslash = 0;
    for (size_t i = 0;; i += 8) {
        const size_t at = i + 8 <= name.size() ? i : name.size() - 8;
        uint64_t w;
        std::memcpy(&w, name.data() + at, 8);
        nul |= platform::ZeroBytes(w);
        backslash |= platform::BytesEqual(w, '\\');
        if (at + 8 == name.size()) break;
    }
    found.nul = nul != 0;
    found.backslash = backslash != 0;
    return found;
}

[[noreturn]] void Unreadable(const std::string& why) { throw PackageUnreadable(why); }

// One byte as the game compares it (see GameName).
char GameChar(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c == '\\' ? '/' : c;
}
// Whether s, compared as the game compares names, has p (lower case, "/")
// at offset at; no copy of s is made, as most entries are neither maps nor arenas.
bool GameMatch(std::string_view s, size_t at, std::string_view p) {
    if (at > s.size() || s.size() - at < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (GameChar(s[at + i]) != p[i]) return false;
    return true;
}
bool GameStartsWith(std::string_view s, std::string_view p) { return GameMatch(s, 0, p); }
bool GameEndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && GameMatch(s, s.size() - p.size(), p);
}

// The last end-record signature whose fixed part lies wholly in tail.
std::optional<size_t> FindEndRecord(std::string_view tail) {
    if (tail.size() < kEndSize) return std::nullopt;
    for (size_t at = tail.size() - kEndSize + 1; at-- > 0;)
        if (Get32(tail, at) == kEndRecord) return at;
    return std::nullopt;
}

// A scripts/ entry whose text is read: an arena or a campaign definition.
struct ScriptEntry {
    uint16_t flags;
    uint16_t method;
    uint32_t packedSize;
    uint32_t size;
    uint64_t localHeader;
    size_t headerExtra;  // name and extra field lengths of the central record
};

// Inflates packed into out (size bytes expected); false when the data is damaged.
bool Inflate(std::string_view packed, size_t size, std::string& out) {
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    out.assign(size, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

// Bytes read from a package, in memory that is not cleared first: the read
// overwrites it at once, and a central directory runs to megabytes.
class ReadBuffer {
public:
    std::string_view Read(PackageFile& package, uint64_t offset, size_t n) {
        if (n > capacity_) {
            bytes_.reset(new char[n]);
            capacity_ = n;
        }
        package.ReadInto(offset, bytes_.get(), n);
        return std::string_view(bytes_.get(), n);
    }

private:
    std::unique_ptr<char[]> bytes_;
    size_t capacity_ = 0;
};

// Bytes of the package, viewed in the tail already read when it holds them
// (the central directory does in most packages, and an arena entry usually
// lies just before it), read into a buffer otherwise.
class PackageWindow {
public:
    PackageWindow(PackageFile& package, std::string_view tail, uint64_t tailStart)
        : package_(package), tail_(tail), tailStart_(tailStart) {}
    // Valid until the next call with the same buffer.
    std::string_view View(uint64_t offset, size_t n, ReadBuffer& buffer) {
        if (offset >= tailStart_ && offset - tailStart_ + n <= tail_.size())
            return tail_.substr(static_cast<size_t>(offset - tailStart_), n);
        return buffer.Read(package_, offset, n);
    }

private:
    PackageFile& package_;
    std::string_view tail_;
    uint64_t tailStart_;
};

// The central directory's records in turn, viewed in the tail when they lie
// there and otherwise read a piece at a time into one buffer: a directory of
// 65,535 entries is megabytes, and reading it whole into fresh memory cost
// more than the reading itself (most of all under Wine).
class CentralDirectory {
public:
    CentralDirectory(PackageWindow& window, uint64_t at, uint64_t size) : window_(window), at_(at), size_(size) {}
    // Bytes not yet taken.
    uint64_t Left() const { return size_ - done_; }
    // The next n bytes (at most Left()), valid until the next call.
    std::string_view Peek(size_t n) {
        if (done_ < viewStart_ || done_ + n > viewStart_ + view_.size()) {
            const size_t length = static_cast<size_t>(std::min<uint64_t>(std::max(n, kPiece), Left()));
            view_ = window_.View(at_ + done_, length, buffer_);
            viewStart_ = done_;
        }
        return view_.substr(static_cast<size_t>(done_ - viewStart_), n);
    }
    void Take(size_t n) { done_ += n; }

private:
    static constexpr size_t kPiece = 256 * 1024;  // a record is at most 46 + 4,096 + 2 * 65,535 bytes
    PackageWindow& window_;
    uint64_t at_, size_, done_ = 0;
    ReadBuffer buffer_;
    std::string_view view_;
    uint64_t viewStart_ = 0;
};

// The text of a script entry, or nothing when the game could not read it
// either (why then says why); a view of the tail or of one of the two
// buffers. The local header usually repeats the central record's name and
// extra lengths, so header and data come in one read.
std::optional<std::string_view> EntryText(PackageWindow& bytes, const ScriptEntry& e, uint64_t end, ReadBuffer& read,
                                          std::string& text, std::string& why) {
    auto fail = [&why](std::string reason) {
        why = std::move(reason);
        return std::optional<std::string_view>();
    };
    if ((e.flags & 1) != 0) return fail("it is encrypted");
    if (e.method != 0 && e.method != 8)
        return fail("it is packed in a way the game does not read (method " + std::to_string(e.method) + ")");
    if (e.packedSize > kMaxScriptSize || e.size > kMaxScriptSize) return fail("it is over 1 MiB");
    if (e.localHeader > end || end - e.localHeader < kLocalSize) return fail("its local header lies outside the file");
    const uint64_t guess = std::min<uint64_t>(end - e.localHeader, kLocalSize + e.headerExtra + e.packedSize);
    std::string_view header = bytes.View(e.localHeader, static_cast<size_t>(guess), read);
    if (Get32(header, 0) != kLocalHeader) return fail("its local header is damaged");
    const size_t skip = kLocalSize + Get16(header, 26) + Get16(header, 28);
    if (skip > end - e.localHeader || end - e.localHeader - skip < e.packedSize)
        return fail("its data runs into the central directory");
    std::string_view packed = skip + e.packedSize <= header.size()
                                  ? header.substr(skip, e.packedSize)
                                  : bytes.View(e.localHeader + skip, e.packedSize, read);
    if (e.method == 0) return packed;
    if (!Inflate(packed, e.size, text)) return fail("its packed data is damaged");
    return std::string_view(text);
}

// Appends the "map" values of an arena file's blocks to names.
void AppendArenaMapNames(std::string_view text, std::vector<std::string>& names) {
    // Tokens: a quoted string, "{" or "}", or a run of other non-blank bytes;
    // "//" and "/* */" comments are skipped. Tokens are views of text: an
    // arena file is read once, and copying each token cost more than the rest.
    struct Token {
        std::string_view text;
        bool quoted = false;
        bool Is(char c) const { return !quoted && text.size() == 1 && text[0] == c; }
    };
    size_t i = 0;
    auto next = [&](Token& token) {
        for (;;) {
            while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
            if (i + 1 < text.size() && text[i] == '/' && text[i + 1] == '/') {
                size_t eol = text.find('\n', i);
                i = eol == std::string_view::npos ? text.size() : eol;
            } else if (i + 1 < text.size() && text[i] == '/' && text[i + 1] == '*') {
                size_t close = text.find("*/", i + 2);
                i = close == std::string_view::npos ? text.size() : close + 2;
            } else {
                break;
            }
        }
        if (i >= text.size()) return false;
        token.quoted = text[i] == '"';
        if (token.quoted) {
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) close = text.size();
            token.text = text.substr(i + 1, close - i - 1);
            i = std::min(close + 1, text.size());
        } else if (text[i] == '{' || text[i] == '}') {
            token.text = text.substr(i++, 1);
        } else {
            size_t start = i;
            while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ' && text[i] != '{' && text[i] != '}' &&
                   text[i] != '"')
                ++i;
            token.text = text.substr(start, i - start);
        }
        return true;
    };
    Token key, value;
    while (next(key)) {
        if (!key.Is('{')) continue;
        // Inside a block: key value pairs up to "}".
        while (next(key) && !key.Is('}')) {
            if (!next(value) || value.Is('}')) break;
            if (key.text.size() == 3 && GameMatch(key.text, 0, "map")) names.emplace_back(value.text);
        }
    }
}

}  // namespace

std::string GameName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = GameChar(c);
    return out;
}

std::vector<std::string> ArenaMapNames(std::string_view text) {
    std::vector<std::string> names;
    AppendArenaMapNames(text, names);
    return names;
}

PackageContents ReadPackage(PackageFile& package, bool withArenas) {
    PackageReading reading;
    reading.arenaMaps = withArenas;
    return ReadPackage(package, reading);
}

PackageContents ReadPackage(PackageFile& package, const PackageReading& reading) {
    const uint64_t size = package.Size();
    if (size < kEndSize) Unreadable("not a zip archive (only " + std::to_string(size) + " bytes)");

    size_t tailSize = static_cast<size_t>(std::min<uint64_t>(size, kFirstRead));
    char firstRead[kFirstRead];
    package.ReadInto(size - tailSize, firstRead, tailSize);
    std::string_view tail(firstRead, tailSize);
    ReadBuffer wideRead;
    std::optional<size_t> found = FindEndRecord(tail);
    if (!found && size > tailSize) {
        tailSize = static_cast<size_t>(std::min<uint64_t>(size, kTailWindow));
        tail = wideRead.Read(package, size - tailSize, tailSize);
        found = FindEndRecord(tail);
    }
    if (!found) Unreadable("not a zip archive (no end record in its last 64 KiB)");
    const uint64_t tailStart = size - tailSize;
    const uint64_t endAt = tailStart + *found;
    const std::string_view end = tail.substr(*found, kEndSize);

    const uint16_t disk = Get16(end, 4), centralDisk = Get16(end, 6);
    const uint16_t diskCount = Get16(end, 8), count = Get16(end, 10);
    const uint32_t centralSize = Get32(end, 12), centralOffset = Get32(end, 16);
    PackageWindow window(package, tail, tailStart);
    ReadBuffer read;  // bytes outside the tail: the locator's signature, arena bytes
    const bool locator = endAt >= kLocatorSize && Get32(window.View(endAt - kLocatorSize, 4, read), 0) == kZip64Locator;
    // 0xFFFF entries may be a true count of 65,535; the 32-bit fields at
    // their limit cannot be.
    if (locator || centralSize == 0xFFFFFFFF || centralOffset == 0xFFFFFFFF)
        Unreadable("a zip64 archive, which the game does not read");
    if (disk != 0 || centralDisk != 0 || diskCount != count) Unreadable("an archive split over several disks");
    // A stub before the archive (a self-extractor's) moves every offset by
    // the same amount; the game allows for it, and so does this.
    if (uint64_t{centralOffset} + centralSize > endAt) Unreadable("the central directory points outside the file");
    if (centralSize > kMaxCentralSize)
        Unreadable("a central directory of " + std::to_string(centralSize) + " bytes, too large to be real");
    const uint64_t bias = endAt - centralSize - centralOffset;
    const uint64_t centralAt = endAt - centralSize;
    if (uint64_t{count} * kCentralSize > centralSize)
        Unreadable("its entry count (" + std::to_string(count) + ") does not fit its central directory");

    CentralDirectory central(window, centralAt, centralSize);
    PackageContents contents;
    contents.entryCount = count;
    // Room for every entry to be a map: a package of many maps (65,535 at
    // most) is read without growing the list. What a package of textures and
    // one map leaves unused is given back at the end.
    contents.maps.reserve(count);
    std::string inflated;  // script text
    size_t scriptBytes = 0;
    const bool arenas = reading.arenaMaps || reading.arenaTexts;
    for (uint32_t k = 0; k < count; ++k) {
        auto at = [&] { return "entry " + std::to_string(k + 1) + " of " + std::to_string(count); };
        if (central.Left() < kCentralSize) Unreadable(at() + " lies past the end of the central directory");
        const std::string_view fixed = central.Peek(kCentralSize);
        if (Get32(fixed, 0) != kCentralHeader) Unreadable(at() + " is not a central directory record");
        const size_t nameLength = Get16(fixed, 28);
        const size_t recordSize = kCentralSize + nameLength + Get16(fixed, 30) + Get16(fixed, 32);
        if (nameLength > kMaxNameLength)
            Unreadable(at() + " has a name of " + std::to_string(nameLength) + " bytes, too long to be real");
        if (recordSize > central.Left()) Unreadable(at() + " runs past the end of the central directory");
        const std::string_view record = central.Peek(recordSize);
        const std::string_view name = record.substr(kCentralSize, nameLength);
        const NameBytes bytes = LookAtName(name);
        if (bytes.nul) Unreadable(at() + " has a NUL byte in its name");
        const uint32_t packedSize = Get32(record, 20), fullSize = Get32(record, 24);
        const uint32_t localOffset = Get32(record, 42);
        if (packedSize == 0xFFFFFFFF || fullSize == 0xFFFFFFFF || localOffset == 0xFFFFFFFF)
            Unreadable(at() + " has zip64 sizes, which the game does not read");

        if (name.size() > 9 && GameStartsWith(name, "maps/") && GameEndsWith(name, ".bsp")) {
            // Sized, then filled: the compiler's inline copy for a short
            // name (rep movsq) was half of reading a package of many maps.
            std::string& map = contents.maps.emplace_back(name.size() - 9, '\0');
            std::memcpy(map.data(), name.data() + 5, map.size());
            if (bytes.backslash) std::replace(map.begin(), map.end(), '\\', '/');
        } else if ((arenas || reading.campaigns) && GameStartsWith(name, "scripts/") &&
                   name.find_first_of("/\\", 8) == std::string_view::npos) {
            const bool arena = arenas && GameEndsWith(name, ".arena");
            const bool campaign = !arena && reading.campaigns && GameEndsWith(name, ".campaign");
            if (arena || campaign) {
                // Read here rather than after the walk: a script usually lies
                // in the tail already read, and a package whose directory
                // proves damaged further on is thrown away whole all the same.
                const ScriptEntry e{Get16(record, 8), Get16(record, 10),  packedSize,
                                    fullSize,         bias + localOffset, nameLength + Get16(record, 30)};
                scriptBytes += std::max(e.size, e.packedSize);
                std::string why;
                std::optional<std::string_view> text;
                if (scriptBytes <= kMaxScriptTotal)
                    text = EntryText(window, e, centralAt, read, inflated, why);
                else
                    why = "the package's script files add up to over 8 MiB";
                if (arena && text && reading.arenaMaps) AppendArenaMapNames(*text, contents.arenaMaps);
                std::vector<PackageText>* keep = campaign             ? &contents.campaigns
                                                 : reading.arenaTexts ? &contents.arenas
                                                                      : nullptr;
                if (keep)
                    keep->push_back({std::string(name), text ? std::string(*text) : std::string(), text ? "" : why});
            }
        }
        central.Take(recordSize);
    }
    if (central.Left() != 0)
        Unreadable("its entry count (" + std::to_string(count) + ") is less than its central directory holds");
    if (contents.maps.capacity() > 2 * contents.maps.size()) contents.maps.shrink_to_fit();
    return contents;
}

}  // namespace zindle
