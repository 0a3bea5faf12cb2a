/*
 * Checks a whole folder of packages for problems that the server or the players' clients would hit
 * with its campaigns and arenas, and formats the findings as text lines. CheckFolder lists the
 * packages in byte order and reads each one, reporting names the server deletes and packages that
 * fail to read, then hands the vector to FolderChecker. Run first reads every usable package's
 * campaign files, which fills the table of wanted campaign maps; next it marks which of those maps
 * the packages hold and the arena files name, and only then checks each campaign block, shared
 * shortnames, the clients' briefing list and old versions. The findings end up sorted by package
 * and then by kind, keeping the order they were found within each.
 */
#include "rotation/packages/folder_check.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "rotation/files/file_system.h"
#include "rotation/packages/arena_definition.h"
#include "rotation/packages/campaign_definition.h"
#include "rotation/packages/map_check.h"
#include "rotation/packages/package_reader.h"
#include "rotation/script/game_limits.h"

namespace zindle {
namespace {

// The server builds scripts/NAME.campaign in 64 bytes.
constexpr size_t kMaxCampaignPath = 63;
// The clients' list of campaign file names: each name and a NUL byte.
constexpr size_t kBriefingList = 1024;

// A package that is not usable is passed over by every check in FolderChecker.
struct Package {
    std::string name;
    PackageContents contents;
    bool usable = false;  // neither deleted by the server nor unreadable
};

// The campaign file's name as the game lists it: the entry's name after "scripts/".
std::string_view ListedName(const PackageText& file) { return std::string_view(file.path).substr(8); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// How a campaign is named in a finding.
std::string CampaignLabel(const PackageText& file, const CampaignBlock& block) {
    // Without a shortname the block is named by its file and the line of its "{".
    if (block.shortname.empty())
        return "the campaign of " + file.path + " line " + std::to_string(block.line) + " (no shortname)";
    return "campaign " + block.shortname + " (" + file.path + ")";
}

// The game's order of package names (letters compared as capitals, "\" and
// ":" as "/").
bool PathLess(const std::string& a, const std::string& b) {
    // Upper-casing makes the order ignore case: plain byte order puts "Zeta.pk3" before
    // "alpha.pk3", but here ALPHA comes before ZETA. The unsigned result puts bytes of 128 and up
    // after all ASCII.
    auto key = [](char c) {
        if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
        if (c == '\\' || c == ':') return static_cast<unsigned char>('/');
        return static_cast<unsigned char>(c);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return key(x) < key(y); });
}

// Only ASCII letters change; every other byte is kept.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Holds a reference to CheckFolder's vector, and campaigns_ and shortnames_ keep pointers into it
// and into its packages' contents, so that vector must not grow or shrink while a checker lives.
class FolderChecker {
    struct Wanted {
        bool present = false;  // some package holds maps/NAME.bsp
        bool named = false;    // some arena file names it
    };

public:
    explicit FolderChecker(std::vector<Package>& packages) : packages_(packages) {}

    std::vector<FolderFinding> Run() {
        // The campaigns are few beside the maps: their maps are the table
        // the packages' maps and arena names are looked up in.
        for (Package& p : packages_)
            if (p.usable) ReadCampaignFiles(p);
        // Runs only after every campaign file has been read, since Find looks maps up in wanted_,
        // which must be complete by then.
        for (Package& p : packages_) CollectMaps(p);
        // CheckCampaign also fills shortnames_, so CheckShortnames must come after this loop.
        for (const Campaigns& c : campaigns_)
            for (const CampaignBlock& block : c.definition.blocks) CheckCampaign(*c.package, *c.file, block);
        CheckShortnames();
        CheckBriefingList();
        CheckOldVersions();
        return std::move(findings_);
    }

private:
    void Add(FindingLevel level, FindingKind kind, const std::string& package, std::string what) {
        findings_.push_back({level, kind, package, std::move(what)});
    }

    // The campaign map of that name, if any.
    Wanted* Find(std::string_view map) {
        // No campaign maps are wanted, so the per-map work is skipped.
        if (wanted_.empty()) return nullptr;
        // GameName into a buffer kept from call to call: no allocation per map.
        game_.assign(map);
        // ASCII letters are lower-cased and "\" becomes "/"; this key has to match the keys
        // GameName gave wanted_ in ReadCampaignFiles, or maps go unfound.
        for (char& c : game_) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c == '\\') c = '/';
        }
        auto at = wanted_.find(game_);
        return at == wanted_.end() ? nullptr : &at->second;
    }

    // Which campaign maps the usable packages hold, and which the arena files
    // name as the menus read them; arena files the menus stop reading are
    // reported.
    void CollectMaps(const Package& p) {
        if (!p.usable) return;
        for (const std::string& m : p.contents.maps)
            if (Wanted* w = Find(m)) w->present = true;
        // A refused arena file still names the maps of the blocks read whole before the refusal; a
        // file with a read problem names none.
        for (const PackageText& arena : p.contents.arenas) {
            if (!arena.problem.empty()) {
                Add(FindingLevel::Warning, FindingKind::ArenaStops, p.name,
                    arena.path + " cannot be read (" + arena.problem + "): the menus pass it over");
                continue;
            }
            ArenaDefinition read = ReadArenaDefinition(arena.text);
            for (const std::string& m : read.maps)
                if (Wanted* w = Find(m)) w->named = true;
            if (read.refusal)
                Add(FindingLevel::Warning, FindingKind::ArenaStops, p.name,
                    arena.path + " line " + std::to_string(read.refusal->line) + ": " + read.refusal->reason +
                        ": the menus stop reading the file there, and no map after it shows in them");
        }
    }

    void ReadCampaignFiles(const Package& p) {
        for (const PackageText& file : p.contents.campaigns) {
            // A path of 63 bytes plus its NUL fills the server's 64; a longer one is reported, and
            // its file is neither read nor adds any wanted map.
            if (file.path.size() > kMaxCampaignPath) {
                Add(FindingLevel::Error, FindingKind::HiddenCampaignFile, p.name,
                    file.path + " is " + std::to_string(file.path.size()) +
                        " bytes long: the server never finds a campaign file whose path is 64 bytes or longer; "
                        "shorten its name");
                continue;
            }
            if (!file.problem.empty()) {
                Add(FindingLevel::Error, FindingKind::DroppedDefinition, p.name,
                    file.path + " cannot be read (" + file.problem + "): the server drops it");
                continue;
            }
            CampaignDefinition definition = ReadCampaignDefinition(file.text);
            // A refused file is still kept: its blocks read before the refusal add their maps to
            // wanted_ and are checked like any other.
            if (definition.refusal)
                Add(FindingLevel::Error, FindingKind::DroppedDefinition, p.name,
                    file.path + " line " + std::to_string(definition.refusal->line) + ": " +
                        definition.refusal->reason + ": the server stops reading the file there and drops it");
            for (const CampaignBlock& block : definition.blocks)
                for (const std::string& map : block.maps) wanted_.emplace(GameName(map), Wanted());
            campaigns_.push_back({&p, &file, std::move(definition)});
        }
    }

    void CheckCampaign(const Package& p, const PackageText& file, const CampaignBlock& block) {
        const std::string label = CampaignLabel(file, block);
        // A block with too many maps gets only this finding: its maps and shortname are not
        // checked.
        if (block.maps.size() > kMaxCampaignMaps) {
            Add(FindingLevel::Error, FindingKind::DroppedDefinition, p.name,
                label + " has " + std::to_string(block.maps.size()) +
                    " maps: the server drops a campaign of more than 10");
            return;
        }
        if (!block.multiplayer)
            Add(FindingLevel::Error, FindingKind::UnstartableCampaign, p.name,
                label + (block.hasType ? " has the type " + Quoted(block.type) + ", without" : " has no type, so not") +
                    " wolfmp: the campaign command cannot start it");
        if (block.hasNext)
            Add(FindingLevel::Error, FindingKind::UnstartableCampaign, p.name,
                label + " holds a next key: the server puts its value " + Quoted(block.next) +
                    " in place of the shortname; remove the key");
        // The tests run in this order and each map gets at most one finding. wanted_[game] always
        // finds an entry made in ReadCampaignFiles, so it inserts nothing.
        for (const std::string& map : block.maps) {
            const std::string game = GameName(map);
            if (map.empty()) {
                Add(FindingLevel::Error, FindingKind::MissingCampaignMap, p.name,
                    label + " lists an empty map name (\";;\" in its maps): the server cannot load it");
            } else if (map.size() > kMaxMapEntry) {
                Add(FindingLevel::Error, FindingKind::MissingCampaignMap, p.name,
                    label + ": map " + map + " is " + std::to_string(map.size()) +
                        " bytes long: the server never finds a map name longer than 54 bytes");
            } else if (IsStockMap(game)) {
                continue;
            } else if (!wanted_[game].present) {
                Add(FindingLevel::Error, FindingKind::MissingCampaignMap, p.name,
                    label + ": map " + map + ": no package in the folder holds maps/" + map +
                        ".bsp, so the server cannot load it");
            } else if (!wanted_[game].named) {
                Add(FindingLevel::Warning, FindingKind::MapWithoutArena, p.name,
                    label + ": map " + map +
                        ": no scripts/*.arena file names it, so it drops out of the campaign menus");
            }
        }
        // Keyed by the lowercase shortname so spellings that differ only in case collide; blocks
        // without a shortname are not tracked.
        if (!block.shortname.empty()) shortnames_[Lower(block.shortname)].push_back({&p, &file, block.shortname});
    }

    // The order in which the game lists the campaign files: the packages by
    // name, the last first; in each, its entries in order; each file name
    // once (letter case ignored).
    std::vector<std::pair<const Package*, const PackageText*>> ListedCampaignFiles() const {
        // Sorting with the arguments swapped puts the last package name first. A file name already
        // listed from a later package is left out: with z.pk3 and a.pk3 both holding
        // scripts/x.campaign, only z.pk3's is listed.
        std::vector<const Package*> order;
        for (const Package& p : packages_)
            if (p.usable && !p.contents.campaigns.empty()) order.push_back(&p);
        std::sort(order.begin(), order.end(),
                  [](const Package* a, const Package* b) { return PathLess(b->name, a->name); });
        std::vector<std::pair<const Package*, const PackageText*>> listed;
        std::unordered_set<std::string> seen;
        for (const Package* p : order)
            for (const PackageText& file : p->contents.campaigns)
                if (seen.insert(Lower(ListedName(file))).second) listed.push_back({p, &file});
        return listed;
    }

    // Only shortnames found in at least two different packages are reported, once per package; two
    // blocks in one package are not. first is the definition whose file comes earliest in the
    // listing; a file hidden by a listed file of the same name has no rank, and when no definition
    // is ranked the finding names none.
    void CheckShortnames() {
        // Where each package comes in the game's reading order.
        std::unordered_map<const PackageText*, size_t> rank;
        const auto listed = ListedCampaignFiles();
        for (size_t i = 0; i < listed.size(); ++i) rank[listed[i].second] = i;
        for (auto& [key, definitions] : shortnames_) {
            std::vector<const Package*> holders;
            for (const Definition& d : definitions)
                if (std::find(holders.begin(), holders.end(), d.package) == holders.end()) holders.push_back(d.package);
            if (holders.size() < 2) continue;
            const Definition* first = nullptr;
            for (const Definition& d : definitions)
                if (rank.count(d.file) && (!first || rank[d.file] < rank[first->file])) first = &d;
            for (const Package* holder : holders) {
                std::string others;
                for (const Package* other : holders)
                    if (other != holder) others += (others.empty() ? "" : ", ") + other->name;
                // The shortname is spelled as in the first definition recorded for the key.
                std::string what = "campaign " + definitions.front().shortname + " is also defined in " + others +
                                   ": only the first one the server reads counts";
                if (first) what += " (the one in " + first->package->name + ")";
                Add(FindingLevel::Warning, FindingKind::SharedShortname, holder->name, what);
            }
        }
    }

    // Each name costs its length plus a NUL. Once a name does not fit, every later one goes past
    // too, even a shorter one. With 1000 bytes used, a name of length 23 fails (1000 + 23 + 1 is
    // not below 1024), while 22 would fit. total counts every listed name.
    void CheckBriefingList() {
        const auto listed = ListedCampaignFiles();
        size_t total = 0, fitting = 0;
        std::vector<std::pair<const Package*, const PackageText*>> past;
        for (const auto& entry : listed) {
            const size_t length = ListedName(*entry.second).size() + 1;
            // The game's test: the name, its NUL and one more byte must fit.
            if (past.empty() && fitting + length + 1 < kBriefingList)
                fitting += length;
            else
                past.push_back(entry);
            total += length;
        }
        if (past.empty()) return;
        // Gathers each package's files that come past the list, so a package gets one finding
        // naming all of them.
        std::map<const Package*, std::string> files;
        for (const auto& [package, file] : past) files[package] += (files[package].empty() ? "" : ", ") + file->path;
        for (const auto& [package, names] : files)
            Add(FindingLevel::Warning, FindingKind::BriefingListFull, package->name,
                "the names of the folder's " + std::to_string(listed.size()) + " campaign files take " +
                    std::to_string(total) + " bytes, more than the 1,024 players' clients list; " + names +
                    (names.find(", ") == std::string::npos ? " comes" : " come") +
                    " past it, so clients show no briefing for its campaigns; remove old campaign packages");
    }

    // Packages of this program hold one entry, scripts/<name><number>.campaign,
    // and are called <name><number>.pk3.
    void CheckOldVersions() {
        // Only packages holding exactly one entry, that being their campaign file, whose package
        // name is the campaign's name plus ".pk3" (case ignored), are counted.
        // scripts/mycamp12.campaign in MyCamp12.pk3 gives the name "mycamp" and the number 12.
        struct Version {
            const Package* package;
            unsigned long long number;
        };
        std::map<std::string, std::vector<Version>> byName;
        for (const Package& p : packages_) {
            if (!p.usable || p.contents.entryCount != 1 || p.contents.campaigns.size() != 1) continue;
            std::string id = Lower(ListedName(p.contents.campaigns[0]));
            id.resize(id.size() - std::string_view(".campaign").size());
            if (Lower(p.name) != id + ".pk3") continue;
            // A name made only of digits gives npos + 1, that is 0, and is skipped, as is a name
            // without trailing digits; at most 18 digits are taken, which always fit in unsigned
            // long long.
            const size_t digits = id.find_last_not_of("0123456789") + 1;
            if (digits == 0 || digits == id.size() || id.size() - digits > 18) continue;
            byName[id.substr(0, digits)].push_back({&p, std::stoull(id.substr(digits))});
        }
        for (auto& [name, versions] : byName) {
            if (versions.size() < 2) continue;
            // Versions are listed in ascending number, and every version, the newest too, gets a
            // warning.
            std::sort(versions.begin(), versions.end(),
                      [](const Version& a, const Version& b) { return a.number < b.number; });
            std::string list;
            for (const Version& v : versions) list += (list.empty() ? "" : ", ") + v.package->name;
            for (const Version& v : versions)
                Add(FindingLevel::Warning, FindingKind::OldVersions, v.package->name,
                    "one of " + std::to_string(versions.size()) + " versions of campaign " + name + " (" + list +
                        "): in campaign mode every player downloads all of them; remove those no longer played");
        }
    }

    struct Definition {
        const Package* package;
        const PackageText* file;
        std::string shortname;
    };
    struct Campaigns {
        const Package* package;
        const PackageText* file;
        CampaignDefinition definition;
    };
    std::vector<Package>& packages_;
    std::vector<Campaigns> campaigns_;
    // Filled by ReadCampaignFiles and only marked afterwards; CheckCampaign reads it without
    // adding keys.
    std::unordered_map<std::string, Wanted> wanted_;  // by game name
    std::string game_;                                // Find's buffer
    // Keyed by the lowercase shortname; each entry lists every block that uses it.
    std::map<std::string, std::vector<Definition>> shortnames_;
    std::vector<FolderFinding> findings_;
};

}  // namespace

// Counts the findings of one level; SummaryLine uses it for errors and warnings.
size_t FolderReport::Count(FindingLevel level) const {
    return static_cast<size_t>(
        std::count_if(findings.begin(), findings.end(), [&](const FolderFinding& f) { return f.level == level; }));
}

// Names are sorted in plain byte order here, not in the game's order. A name the server deletes is
// reported and never opened; a read failure is a warning. Either way the package stays unusable.
// campaignFiles counts only the campaign files of usable packages.
FolderReport CheckFolder(const std::string& folder, PackageFolders& packages) {
    std::unique_ptr<PackageFolder> opened = packages.OpenFolder(folder);
    std::vector<std::string> names = opened->ListPackages();
    std::sort(names.begin(), names.end());
    FolderReport report;
    report.packages = names.size();
    std::vector<Package> read(names.size());
    std::vector<FolderFinding> findings;
    PackageReading reading;
    // Both the arena texts and the campaign files are read, as CollectMaps and ReadCampaignFiles
    // need them.
    reading.arenaTexts = true;
    reading.campaigns = true;
    for (size_t i = 0; i < names.size(); ++i) {
        Package& p = read[i];
        p.name = std::move(names[i]);
        if (ServerDeletesPackageName(p.name)) {
            findings.push_back({FindingLevel::Error, FindingKind::DeletedName, p.name,
                                "the server deletes this package at start and stops, as its file name holds a "
                                "byte outside printable ASCII (32-126); rename it"});
            continue;
        }
        try {
            std::unique_ptr<PackageFile> file = opened->OpenPackage(p.name);
            p.contents = ReadPackage(*file, reading);
            p.usable = true;
            report.campaignFiles += p.contents.campaigns.size();
        } catch (const PackageUnreadable& e) {
            findings.push_back({FindingLevel::Warning, FindingKind::UnreadablePackage, p.name,
                                std::string("cannot be read (") + e.what() + "): the server skips it"});
        } catch (const FileFailure& f) {
            findings.push_back({FindingLevel::Warning, FindingKind::UnreadablePackage, p.name,
                                "cannot be read (" + f.reason() + "): the server skips it"});
        }
    }
    std::vector<FolderFinding> more = FolderChecker(read).Run();
    findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // The sort is stable, so within one package and kind the findings stay in the order they were
    // added: CheckFolder's own first, then the checker's.
    std::stable_sort(findings.begin(), findings.end(), [](const FolderFinding& a, const FolderFinding& b) {
        if (a.package != b.package) return a.package < b.package;
        return a.kind < b.kind;
    });
    report.findings = std::move(findings);
    return report;
}

// Bytes below 32, and 127, are written as "\x" and two capital hex digits, so a tab becomes
// "\x09"; bytes of 128 and up are kept, so UTF-8 text passes unchanged.
std::string FindingLine(const FolderFinding& finding) {
    const std::string raw = std::string(finding.level == FindingLevel::Error ? "error: " : "warning: ") +
                            finding.package + ": " + finding.what;
    // Names and values come from the packages and may hold any byte.
    std::string line;
    for (char c : raw) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 32 && u != 127) {
            line += c;
            continue;
        }
        // Four characters and a NUL fit in eight bytes.
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", u);
        line += code;
    }
    return line;
}

// Gives, for example, "checked 1 package, 0 campaign files: 0 errors, 2 warnings".
std::string SummaryLine(const FolderReport& report) {
    auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return "checked " + count(report.packages, "package", "packages") + ", " +
           count(report.campaignFiles, "campaign file", "campaign files") + ": " +
           count(report.Count(FindingLevel::Error), "error", "errors") + ", " +
           count(report.Count(FindingLevel::Warning), "warning", "warnings");
}

}  // namespace zindle
