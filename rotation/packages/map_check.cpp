#include "rotation/packages/map_check.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "rotation/script/command_stop.h"
#include "rotation/files/file_system.h"

namespace zindle {
namespace {

constexpr char kDeletedPackage[] =
    "the server deletes this package at start and stops, as its file name holds a byte outside printable "
    "ASCII (32-126); its maps do not count";

constexpr std::string_view kStockMaps[] = {"oasis", "battery", "goldrush", "radar", "railgun", "fueldump"};

// The rotation's game names, each once, in the order first added. Open
// addressing over one flat array of eight-byte slots rather than a node per
// name: a rotation may hold many thousands of entries.
class GameNameTable {
public:
    explicit GameNameTable(size_t expected) {
        size_t n = 16;
        while (n < expected + expected / 3) n *= 2;  // at most three quarters full
        slots_.resize(n);
        names_.reserve(expected);
    }
    // The position of name; added when new (second is then true).
    std::pair<size_t, bool> Add(std::string name) {
        const uint32_t hash = Hash(name);
        Slot* slot = Probe(name, hash);
        if (slot->position != 0) return {slot->position - 1, false};
        names_.push_back(std::move(name));
        *slot = {hash, static_cast<uint32_t>(names_.size())};
        return {names_.size() - 1, true};
    }
    std::optional<size_t> Find(std::string_view name) {
        const Slot* slot = Probe(name, Hash(name));
        if (slot->position == 0) return std::nullopt;
        return slot->position - 1;
    }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t position = 0;  // in names_, plus one; 0 for a free slot
    };
    static uint32_t Hash(std::string_view name) {
        const uint64_t h = std::hash<std::string_view>{}(name);
        return static_cast<uint32_t>(h ^ (h >> 32));
    }
    // The slot that holds name, or the free slot where it would go.
    Slot* Probe(std::string_view name, uint32_t hash) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.position == 0 || (s.hash == hash && names_[s.position - 1] == name)) return &s;
        }
    }
    std::vector<Slot> slots_;
    std::vector<std::string> names_;
};

}  // namespace

bool IsStockMap(std::string_view game) {
    return std::any_of(std::begin(kStockMaps), std::end(kStockMaps), [&](std::string_view m) { return game == m; });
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

std::string MissingMap::Reason() const {
    if (holder.empty()) return "no package in the folder holds maps/" + entry + ".bsp";
    return "maps/" + entry + ".bsp is in " + holder +
           ", but no scripts/*.arena file names it, so the campaign menus cannot show it";
}

MapCheckReport CheckMaps(const RotationList& rotation, RotationStyle style, const std::string& folder,
                         std::vector<PackageScan> scans) {
    MapCheckReport report;
    report.folder = folder;
    // A rotation is short beside a folder of packages: its entries are the
    // table, and the packages' maps are looked up in it.
    struct Wanted {
        const MapName* entry;                 // the first entry of this game name
        const PackageScan* holder = nullptr;  // the first package, in name order, that holds it
        bool named = false;                   // by an arena file
    };
    std::vector<Wanted> wanted;
    wanted.reserve(rotation.size());
    GameNameTable table(rotation.size());
    for (const MapName& entry : rotation) {
        std::string game = GameName(entry);
        if (!IsStockMap(game) && table.Add(std::move(game)).second) wanted.push_back({&entry});
    }
    auto find = [&](const std::string& name) -> Wanted* {
        std::optional<size_t> at = table.Find(GameName(name));
        return at ? &wanted[*at] : nullptr;
    };
    for (const PackageScan& s : scans) {
        for (const std::string& m : s.contents.maps)
            if (Wanted* w = find(m); w && !w->holder) w->holder = &s;
        for (const std::string& m : s.contents.arenaMaps)
            if (Wanted* w = find(m)) w->named = true;
    }
    const bool campaign = style == RotationStyle::Campaign;
    for (const Wanted& w : wanted) {
        if (!w.holder)
            report.missing.push_back({*w.entry, {}});
        else if (campaign && !w.named)
            report.missing.push_back({*w.entry, w.holder->name});
    }
    for (PackageScan& s : scans)
        if (!s.problem.empty()) (s.deletedByServer ? report.deleted : report.unreadable).push_back(std::move(s));
    return report;
}

std::string MissingMapsQuestion(const MapCheckReport& report) {
    std::string text = report.missing.empty()
                           ? "The packages (*.pk3) in\r\n" + report.folder + "\r\nhold every map of the rotation.\r\n"
                           : "These maps of the rotation are missing from the packages (*.pk3) in\r\n" +
                                 report.folder + "\r\n\r\n";
    // A box must fit on the screen: long lists end with a count of the rest.
    constexpr size_t kShown = 15;
    auto more = [](size_t n) { return "... and " + std::to_string(n) + " more\r\n"; };
    for (size_t i = 0; i < report.missing.size() && i < kShown; ++i)
        text += report.missing[i].entry + ": " + report.missing[i].Reason() + "\r\n";
    if (report.missing.size() > kShown) text += more(report.missing.size() - kShown);
    if (!report.unreadable.empty()) {
        text += "\r\nThese packages could not be read:\r\n";
        for (size_t i = 0; i < report.unreadable.size() && i < kShown; ++i)
            text += report.unreadable[i].name + ": " + report.unreadable[i].problem + "\r\n";
        if (report.unreadable.size() > kShown) text += more(report.unreadable.size() - kShown);
    }
    if (!report.deleted.empty()) {
        text += "\r\nThe server deletes these packages at start and stops, as their file names hold a byte "
                "outside printable ASCII (32-126); their maps do not count:\r\n";
        for (size_t i = 0; i < report.deleted.size() && i < kShown; ++i) text += report.deleted[i].name + "\r\n";
        if (report.deleted.size() > kShown) text += more(report.deleted.size() - kShown);
        text += "Rename them with printable ASCII letters only.\r\n";
    }
    if (!report.missing.empty()) text += "\r\nThe server cannot load a missing map (\"Can't find map\").";
    return text + "\r\nWrite the configuration anyway?";
}

void CheckRotationMaps(const ScriptJob& job, const std::string& d, ScriptHost& host, PackageFolders& packages) {
    if (std::all_of(job.rotation.begin(), job.rotation.end(), [](const MapName& e) { return IsStockMap(GameName(e)); }))
        return;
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
