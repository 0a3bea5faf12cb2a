/*
 * Checks that every map of a rotation that is not a stock map is held by some package in the
 * server's folder and, for a campaign rotation, that an arena file names it, then asks the host
 * whether to write the configuration anyway. CheckRotationMaps is the entry point: it skips the
 * scan when every entry is a stock map, scans the folder's packages in name order with
 * ScanPackages, builds a report with CheckMaps, and stops the command through CommandStop when the
 * host declines. A package that fails to read does not end the scan; it becomes a scan with a
 * problem text, which CheckMaps moves into the report's unreadable list. MissingMapsQuestion turns
 * a report into the question's text.
 */
#include "map_check.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "command_stop.h"
#include "file_system.h"

namespace zindle {
namespace {

// Entries whose game name is one of these are never looked for in the folder's packages.
constexpr std::string_view kStockMaps[] = {"oasis", "battery", "goldrush", "radar", "railgun", "fueldump"};

// The comparison is exact and case-sensitive, so callers pass a name already put through GameName.
bool IsStockMap(std::string_view game) {
    return std::any_of(std::begin(kStockMaps), std::end(kStockMaps), [&](std::string_view m) { return game == m; });
}

}  // namespace

// The names are sorted so the scans come in name order, which CheckMaps relies on when it keeps
// the first package holding a map. A failure to read one package, whether PackageUnreadable or
// FileFailure, is kept in that scan's problem and the loop goes on; a failure to open or list the
// folder itself propagates to the caller. withArenas is passed on to ReadPackage.
std::vector<PackageScan> ScanPackages(const std::string& folder, PackageFolders& packages, bool withArenas) {
    std::unique_ptr<PackageFolder> opened = packages.OpenFolder(folder);
    std::vector<std::string> names = opened->ListPackages();
    std::sort(names.begin(), names.end());
    std::vector<PackageScan> scans;
    scans.reserve(names.size());
    for (std::string& name : names) {
        PackageScan scan;
        scan.name = std::move(name);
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

std::string MissingMap::Reason() const {
    if (holder.empty()) return "no package in the folder holds maps/" + entry + ".bsp";
    return "maps/" + entry + ".bsp is in " + holder +
           ", but no scripts/*.arena file names it, so the campaign menus cannot show it";
}

// scans is taken by value so the unreadable ones can be moved into the report rather than copied.
MapCheckReport CheckMaps(const RotationList& rotation, RotationStyle style, const std::string& folder,
                         std::vector<PackageScan> scans) {
    MapCheckReport report;
    report.folder = folder;
    // A rotation is short beside a folder of packages: its entries are the
    // table, and the packages' maps are looked up in it.
    struct Wanted {
        // Points into rotation, which outlives every use of it here; the report copies the entry
        // it points to.
        const MapName* entry;             // the first entry of this game name
        const PackageScan* holder = nullptr;  // the first package, in name order, that holds it
        bool named = false;               // by an arena file
    };
    std::vector<Wanted> wanted;
    wanted.reserve(rotation.size());
    // Maps a game name to its index in wanted. A repeated game name fails the emplace, so each map
    // is looked for, and reported, once, under its first entry.
    std::unordered_map<std::string, size_t> byGameName;
    byGameName.reserve(rotation.size());
    for (const MapName& entry : rotation) {
        std::string game = GameName(entry);
        if (IsStockMap(game)) continue;
        if (byGameName.emplace(std::move(game), wanted.size()).second) wanted.push_back({&entry});
    }
    // Package map names go through GameName too, so both sides of the lookup are keyed alike;
    // stock maps were never added, so they give null.
    auto find = [&](const std::string& name) -> Wanted* {
        auto it = byGameName.find(GameName(name));
        return it == byGameName.end() ? nullptr : &wanted[it->second];
    };
    // holder is set only while still null, so with the scans in name order it is the first package
    // by name; named is set by an arena file in any package.
    for (const PackageScan& s : scans) {
        for (const std::string& m : s.contents.maps)
            if (Wanted* w = find(m); w && !w->holder) w->holder = &s;
        for (const std::string& m : s.contents.arenaMaps)
            if (Wanted* w = find(m)) w->named = true;
    }
    const bool campaign = style == RotationStyle::Campaign;
    // Counts exactly the entries the next loop pushes, so the vector is allocated once.
    report.missing.reserve(static_cast<size_t>(
        std::count_if(wanted.begin(), wanted.end(), [&](const Wanted& w) { return !w.holder || (campaign && !w.named); })));
    // Missing entries follow the rotation's order of first occurrences; an empty holder means no
    // package holds the map, a holder's name means it is held but no arena file names it.
    for (const Wanted& w : wanted) {
        if (!w.holder)
            report.missing.push_back({*w.entry, {}});
        else if (campaign && !w.named)
            report.missing.push_back({*w.entry, w.holder->name});
    }
    // Scans without a problem are not kept in the report.
    for (PackageScan& s : scans)
        if (!s.problem.empty()) report.unreadable.push_back(std::move(s));
    return report;
}

// Lines end in "\r\n" for the message box. With 20 missing maps, 15 are listed and then "... and 5
// more"; the unreadable packages are cut the same way.
std::string MissingMapsQuestion(const MapCheckReport& report) {
    std::string text = "These maps of the rotation are missing from the packages (*.pk3) in\r\n" + report.folder +
                       "\r\n\r\n";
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
    return text + "\r\nThe server cannot load a missing map (\"Can't find map\").\r\nWrite the configuration anyway?";
}

// d is the folder searched. An empty rotation passes all_of and returns at once. When the host
// agrees to write despite missing maps, or none are missing, the function returns and the write
// goes on.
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
    if (report.missing.empty() || host.WriteDespiteMissingMaps(report)) return;
    // Declining ends the command by throwing CommandStop, whose notice carries a cancelled
    // outcome.
    throw CommandStop{CompletionNotice{"", NoticeIcon::Exclamation, NoticeOutcome::Cancelled}};
}

}  // namespace zindle
