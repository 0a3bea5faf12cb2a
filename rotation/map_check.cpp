#include "map_check.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "command_stop.h"
#include "file_system.h"

namespace zindle {
namespace {

const char* const kStockMaps[] = {"oasis", "battery", "goldrush", "radar", "railgun", "fueldump"};

bool IsStockMap(const std::string& game) {
    return std::any_of(std::begin(kStockMaps), std::end(kStockMaps), [&](const char* m) { return game == m; });
}

}  // namespace

std::vector<PackageScan> ScanPackages(const std::string& folder, PackageFolder& packages, bool withArenas) {
    std::vector<std::string> names = packages.ListPackages(folder);
    std::sort(names.begin(), names.end());
    std::vector<PackageScan> scans;
    scans.reserve(names.size());
    for (std::string& name : names) {
        PackageScan scan;
        scan.name = std::move(name);
        try {
            std::unique_ptr<PackageFile> file = packages.OpenPackage(folder + scan.name);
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

MapCheckReport CheckMaps(const RotationList& rotation, RotationStyle style, const std::string& folder,
                         std::vector<PackageScan> scans) {
    MapCheckReport report;
    report.folder = folder;
    std::unordered_map<std::string, const PackageScan*> maps;  // by game name: the first package in name order
    std::unordered_set<std::string> named;                     // by an arena file
    for (const PackageScan& s : scans) {
        for (const std::string& m : s.contents.maps) maps.emplace(GameName(m), &s);
        for (const std::string& m : s.contents.arenaMaps) named.insert(GameName(m));
    }
    std::unordered_set<std::string> seen;
    seen.reserve(rotation.size());
    for (const MapName& entry : rotation) {
        const std::string game = GameName(entry);
        if (IsStockMap(game) || !seen.insert(game).second) continue;
        auto holder = maps.find(game);
        if (holder == maps.end())
            report.missing.push_back({entry, "no package in the folder holds maps/" + entry + ".bsp"});
        else if (style == RotationStyle::Campaign && !named.count(game))
            report.missing.push_back({entry, "maps/" + entry + ".bsp is in " + holder->second->name +
                                                 ", but no scripts/*.arena file names it, so the campaign menus "
                                                 "cannot show it"});
    }
    for (PackageScan& s : scans)
        if (!s.problem.empty()) report.unreadable.push_back(std::move(s));
    return report;
}

std::string MissingMapsQuestion(const MapCheckReport& report) {
    std::string text = "These maps of the rotation are missing from the packages (*.pk3) in\r\n" + report.folder +
                       "\r\n\r\n";
    // A box must fit on the screen: long lists end with a count of the rest.
    constexpr size_t kShown = 15;
    auto more = [](size_t n) { return "... and " + std::to_string(n) + " more\r\n"; };
    for (size_t i = 0; i < report.missing.size() && i < kShown; ++i)
        text += report.missing[i].entry + ": " + report.missing[i].reason + "\r\n";
    if (report.missing.size() > kShown) text += more(report.missing.size() - kShown);
    if (!report.unreadable.empty()) {
        text += "\r\nThese packages could not be read:\r\n";
        for (size_t i = 0; i < report.unreadable.size() && i < kShown; ++i)
            text += report.unreadable[i].name + ": " + report.unreadable[i].problem + "\r\n";
        if (report.unreadable.size() > kShown) text += more(report.unreadable.size() - kShown);
    }
    return text + "\r\nThe server cannot load a missing map (\"Can't find map\").\r\nWrite the configuration anyway?";
}

void CheckRotationMaps(const ScriptJob& job, const std::string& d, ScriptHost& host, PackageFolder& packages) {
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
    throw CommandStop{CompletionNotice{"", NoticeIcon::Exclamation, NoticeOutcome::Cancelled}};
}

}  // namespace zindle
