#include "rotation/packages/map_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/word_bytes.h"
#include "rotation/files/file_system.h"
#include "rotation/script/command_stop.h"

namespace zindle {
namespace {

constexpr char kDeletedPackage[] =
    "the server deletes this package at start and stops, as its file name holds a byte outside printable "
    "ASCII (32-126); its maps do not count";

constexpr std::string_view kStockMaps[] = {"oasis", "battery", "goldrush", "radar", "railgun", "fueldump"};
// Their shortest and longest names: most entries are passed over by their
// length alone.
struct Lengths {
    size_t shortest, longest;
};
constexpr Lengths kStockLengths = [] {
    Lengths lengths{kStockMaps[0].size(), kStockMaps[0].size()};
    for (std::string_view m : kStockMaps) {
        if (m.size() < lengths.shortest) lengths.shortest = m.size();
        if (m.size() > lengths.longest) lengths.longest = m.size();
    }
    return lengths;
}();

// One byte as the game compares names (as GameName makes them).
char GameByte(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c == '\\' ? '/' : c;
}

bool GameEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && GameByte(a[i]) != GameByte(b[i])) return false;
    return true;
}

// The rotation's game names, each once, in the order first added. Open
// addressing over one flat array of eight-byte slots rather than a node per
// name: a rotation may hold many thousands of entries. Names are compared
// and hashed as the game compares them, in place: the table refers to the
// names it is given, which must outlive it, and copies none. Small per name
// (about 40 bytes): the memory a check of 100,000 names first touches was
// as costly as the work done in it.
class GameNameTable {
public:
    // A name and the hash of its game name, its slot already on its way
    // into the cache.
    struct Key {
        const std::string* name = nullptr;
        uint32_t hash = 0;
    };

    explicit GameNameTable(size_t expected) {
        size_t n = 16;
        while (n < expected + expected / 3) n *= 2;  // at most three quarters full
        slots_.resize(n);
        names_.reserve(expected);
    }
    // Hashes the game name of name and starts fetching its slot, so that a
    // later Add or Find finds it in the cache (see ForEachAhead).
    Key Prepare(const std::string& name) const {
        Key key{&name, Hash(name)};
        __builtin_prefetch(&slots_[key.hash & (slots_.size() - 1)]);
        return key;
    }
    // The name at a position.
    const std::string& Name(size_t position) const { return *names_[position]; }
    // The position of the key's name; added when new (second is then true).
    std::pair<size_t, bool> Add(const Key& key) {
        Slot* slot = Probe(key);
        if (slot->position != 0) return {slot->position - 1, false};
        names_.push_back(key.name);
        *slot = {key.hash, static_cast<uint32_t>(names_.size())};
        return {names_.size() - 1, true};
    }
    std::optional<size_t> Find(const Key& key) {
        const Slot* slot = Probe(key);
        if (slot->position == 0) return std::nullopt;
        return slot->position - 1;
    }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t position = 0;  // in names_, plus one; 0 for a free slot
    };
    // The hash of the game name, eight bytes at a time: game-equal names
    // (GameEqual) give equal words, as "\\" becomes "/" and every byte gets
    // the bit that lower-cases a letter (other bytes meet by this too, which
    // costs only a comparison).
    static uint32_t Hash(std::string_view name) {
        constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
        uint64_t h = name.size() * kMul;
        size_t i = 0;
        for (; i + 8 <= name.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, name.data() + i, 8);
            h = (h ^ GameWord(w)) * kMul;
        }
        if (i < name.size()) {
            uint64_t w = 0;
            for (size_t k = i; k < name.size(); ++k) w |= uint64_t{static_cast<unsigned char>(name[k])} << 8 * (k - i);
            h = (h ^ GameWord(w)) * kMul;
        }
        // Mixed so that the low bits, which pick the slot, depend on every byte.
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<uint32_t>(h);
    }
    static uint64_t GameWord(uint64_t w) {
        const uint64_t backslashes = platform::BytesEqual(w, '\\') >> 7;  // 1 in each "\\" byte
        return (w ^ backslashes * ('\\' ^ '/')) | (platform::kEachByte * 0x20);
    }
    // The slot that holds the key's name, or the free slot where it would go.
    Slot* Probe(const Key& key) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.position == 0 || (s.hash == key.hash && GameEqual(*names_[s.position - 1], *key.name))) return &s;
        }
    }
    std::vector<Slot> slots_;
    std::vector<const std::string*> names_;
};

// Calls use(item, key) for each item in turn, with its key prepared a fixed
// distance ahead. The slots of a table of many thousands of names lie beyond
// the caches: fetched one at a time, waiting for them was most of the check.
template <class Items, class Use>
void ForEachAhead(const GameNameTable& table, const Items& items, Use use) {
    constexpr size_t kAhead = 16;
    GameNameTable::Key ahead[kAhead];
    const size_t n = items.size();
    for (size_t i = 0; i < n && i < kAhead; ++i) ahead[i] = table.Prepare(items[i]);
    for (size_t i = 0; i < n; ++i) {
        const GameNameTable::Key key = ahead[i % kAhead];
        if (i + kAhead < n) ahead[i % kAhead] = table.Prepare(items[i + kAhead]);
        use(items[i], key);
    }
}

}  // namespace

bool IsStockMap(std::string_view name) {
    if (name.size() < kStockLengths.shortest || name.size() > kStockLengths.longest) return false;
    return std::any_of(std::begin(kStockMaps), std::end(kStockMaps),
                       [&](std::string_view m) { return GameEqual(name, m); });
}

std::vector<PackageScan> ScanPackages(const std::string& folder, PackageFolders& packages, bool withArenas) {
    std::unique_ptr<PackageFolder> opened = packages.OpenFolder(folder);
    std::vector<std::string> names = opened->ListPackages();
    std::sort(names.begin(), names.end());
    std::vector<PackageScan> scans;
    scans.reserve(names.size());
    for (std::string& name : names) {
        PackageScan scan;
        scan.name = std::move(name);
        if (ServerDeletesPackageName(scan.name)) {
            // Whatever it holds is gone once the server starts.
            scan.deletedByServer = true;
            scan.problem = kDeletedPackage;
            scans.push_back(std::move(scan));
            continue;
        }
        try {
            std::unique_ptr<PackageFile> file = opened->OpenPackage(scan.name);
            scan.contents = ReadPackage(*file, withArenas);
        } catch (const PackageUnreadable& e) {
            scan.problem = e.what();
        } catch (const FileFailure& f) {
            scan.problem = f.reason();
        }
        scans.push_back(std::move(scan));
    }
    return scans;
}

std::string PackageScan::Trouble() const {
    return deletedByServer ? name + ": " + problem : name + " could not be read: " + problem;
}

namespace {

// The reason's text around the entry (and the package holding it).
constexpr std::string_view kNoHolder[] = {"no package in the folder holds maps/", ".bsp"};
constexpr std::string_view kNoArena[] = {
    "maps/", ".bsp is in ", ", but no scripts/*.arena file names it, so the campaign menus cannot show it"};

// A copy made by its size and memcpy: the compiler's inline copy of a short
// string (rep movsq) was a large part of listing 100,000 missing maps.
MapName CopyOf(const std::string& name) {
    MapName copy(name.size(), '\0');
    std::memcpy(copy.data(), name.data(), name.size());
    return copy;
}

char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

std::string MissingMap::Reason() const {
    std::string out(ReasonSize(), '\0');
    PutReason(out.data());
    return out;
}

size_t MissingMap::ReasonSize() const {
    if (!holder) return kNoHolder[0].size() + entry.size() + kNoHolder[1].size();
    return kNoArena[0].size() + entry.size() + kNoArena[1].size() + holder->size() + kNoArena[2].size();
}

char* MissingMap::PutReason(char* out) const {
    if (!holder) return PutText(PutText(PutText(out, kNoHolder[0]), entry), kNoHolder[1]);
    out = PutText(PutText(PutText(out, kNoArena[0]), entry), kNoArena[1]);
    return PutText(PutText(out, *holder), kNoArena[2]);
}

MapCheckReport CheckMaps(const RotationList& rotation, RotationStyle style, const std::string& folder,
                         std::vector<PackageScan> scans) {
    MapCheckReport report;
    report.folder = folder;
    // A rotation is short beside a folder of packages: its entries are the
    // table, and the packages' maps are looked up in it. What was found of
    // each name is kept at the name's position in the table.
    struct Found {
        uint32_t holder = 0;  // the first package, in name order, that holds it: its index in scans, plus one
        bool named = false;   // by an arena file
    };
    std::vector<Found> found;
    found.reserve(rotation.size());
    GameNameTable table(rotation.size());
    ForEachAhead(table, rotation, [&](const MapName& entry, const GameNameTable::Key& game) {
        if (!IsStockMap(entry) && table.Add(game).second) found.emplace_back();
    });
    auto find = [&](const GameNameTable::Key& game) -> Found* {
        std::optional<size_t> at = table.Find(game);
        return at ? &found[*at] : nullptr;
    };
    for (size_t k = 0; k < scans.size(); ++k) {
        const PackageScan& s = scans[k];
        ForEachAhead(table, s.contents.maps, [&](const std::string&, const GameNameTable::Key& game) {
            if (Found* f = find(game); f && !f->holder) f->holder = static_cast<uint32_t>(k + 1);
        });
        ForEachAhead(table, s.contents.arenaMaps, [&](const std::string&, const GameNameTable::Key& game) {
            if (Found* f = find(game)) f->named = true;
        });
    }
    const bool campaign = style == RotationStyle::Campaign;
    auto isMissing = [&](const Found& f) { return !f.holder || (campaign && !f.named); };
    report.missing.reserve(static_cast<size_t>(std::count_if(found.begin(), found.end(), isMissing)));
    std::vector<std::shared_ptr<const std::string>> holders(scans.size());  // made when first named
    for (size_t i = 0; i < found.size(); ++i) {
        if (!found[i].holder) {
            report.missing.push_back({CopyOf(table.Name(i)), nullptr});
        } else if (campaign && !found[i].named) {
            std::shared_ptr<const std::string>& holder = holders[found[i].holder - 1];
            if (!holder) holder = std::make_shared<const std::string>(scans[found[i].holder - 1].name);
            report.missing.push_back({CopyOf(table.Name(i)), holder});
        }
    }
    for (PackageScan& s : scans)
        if (!s.problem.empty()) (s.deletedByServer ? report.deleted : report.unreadable).push_back(std::move(s));
    return report;
}

std::string MissingMapsQuestion(const MapCheckReport& report) {
    std::string text =
        report.missing.empty()
            ? "The packages (*.pk3) in\r\n" + report.folder + "\r\nhold every map of the rotation.\r\n"
            : "These maps of the rotation are missing from the packages (*.pk3) in\r\n" + report.folder + "\r\n\r\n";
    // A box must fit on the screen: long lists end with a count of the rest.
    constexpr size_t kShown = 15;
    auto more = [](size_t n) { return "... and " + std::to_string(n) + " more\r\n"; };
    for (size_t i = 0; i < report.missing.size() && i < kShown; ++i)
        text.append(report.missing[i].entry).append(": ").append(report.missing[i].Reason()).append("\r\n");
    if (report.missing.size() > kShown) text += more(report.missing.size() - kShown);
    if (!report.unreadable.empty()) {
        text += "\r\nThese packages could not be read:\r\n";
        for (size_t i = 0; i < report.unreadable.size() && i < kShown; ++i)
            text += report.unreadable[i].name + ": " + report.unreadable[i].problem + "\r\n";
        if (report.unreadable.size() > kShown) text += more(report.unreadable.size() - kShown);
    }
    if (!report.deleted.empty()) {
        text +=
            "\r\nThe server deletes these packages at start and stops, as their file names hold a byte "
            "outside printable ASCII (32-126); their maps do not count:\r\n";
        for (size_t i = 0; i < report.deleted.size() && i < kShown; ++i) text += report.deleted[i].name + "\r\n";
        if (report.deleted.size() > kShown) text += more(report.deleted.size() - kShown);
        text += "Rename them with printable ASCII letters only.\r\n";
    }
    if (!report.missing.empty()) text += "\r\nThe server cannot load a missing map (\"Can't find map\").";
    return text + "\r\nWrite the configuration anyway?";
}

void CheckRotationMaps(const ScriptJob& job, const std::string& d, ScriptHost& host, PackageFolders& packages) {
    if (std::all_of(job.rotation.begin(), job.rotation.end(), [](const MapName& e) { return IsStockMap(e); })) return;
    std::vector<PackageScan> scans;
    try {
        scans = ScanPackages(d, packages, job.style == RotationStyle::Campaign);
    } catch (const FileFailure&) {
        return;  // the write that follows fails on the same folder and says why
    }
    MapCheckReport report = CheckMaps(job.rotation, job.style, d, std::move(scans));
    if ((report.missing.empty() && report.deleted.empty()) || host.WriteDespiteMissingMaps(report)) return;
    throw CommandStop{CancelledNotice("")};
}

}  // namespace zindle
