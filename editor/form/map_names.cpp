/*
 * Turns selected file-list entries into map names for the rotation list, and builds texts about
 * packages. MapNamesFromEntries sends each .pk3 entry of the folder through the supplied reader
 * and cuts the suffix from every other entry. It then passes each candidate name through the
 * optional refusal, and Refuse groups left-out entries by reason. RefusedEntriesText and
 * PackageTipText format those results for a box and a tooltip.
 */
#include "editor/form/map_names.h"

#include <algorithm>

#include "editor/form/short_lists.h"

namespace zindle {

namespace {

// Adds the entry to the group with the same reason text, or opens a new group at the end, so
// groups stay in the order first met.
void Refuse(std::vector<RefusedEntries>& refused, const std::wstring& reason, const std::wstring& entry) {
    for (RefusedEntries& group : refused)
        if (group.reason == reason) return group.entries.push_back(entry);
    refused.push_back({reason, {entry}});
}

// A name as the game compares it: A-Z lower-cased, "\" taken as "/".
std::wstring GameNameOf(const std::wstring& name) {
    std::wstring out = name;
    for (wchar_t& c : out) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c == L'\\') c = L'/';
    }
    return out;
}

}  // namespace

bool IsPackageEntry(const FileListEntry& entry) {
    const std::wstring& t = entry.text;
    if (entry.stock || t.size() < 4) return false;
    // Only the last four characters are folded, so "MAP.PK3" counts as a package, while stock
    // entries never do, whatever they end in.
    return GameNameOf(t.substr(t.size() - 4)) == L".pk3";
}

MapNamesToAdd MapNamesFromEntries(const std::vector<FileListEntry>& selectedEntries,
                                  const PackageMapReader& readPackage, const MapNameRefusal& refusal) {
    MapNamesToAdd out;
    out.names.reserve(selectedEntries.size());
    // shownAs names the name in the refusal box: the entry itself, or for a
    // package's map the map and its package.
    auto add = [&](std::wstring name, const std::wstring& shownAs) {
        if (refusal) {
            if (std::optional<std::wstring> reason = refusal(name)) return Refuse(out.refused, *reason, shownAs);
        }
        out.names.push_back(std::move(name));
    };
    for (const FileListEntry& e : selectedEntries) {
        if (!IsPackageEntry(e)) {
            // Any other entry loses its last four characters as an extension: "oasis.pk3" from the
            // stock list gives "oasis".
            if (e.text.size() < 4)
                Refuse(out.refused, kTooShortReason, e.text);
            else
                add(e.text.substr(0, e.text.size() - 4), e.text);
            continue;
        }
        PackageMaps held = readPackage(e.text);
        if (!held.problem.empty()) {
            Refuse(out.refused, held.problem, e.text);
            continue;
        }
        if (held.maps.empty()) {
            Refuse(out.refused, kHoldsNoMapReason, e.text);
            continue;
        }
        // A package listing one map twice (in two letter cases, say) gives
        // the game one map: the first spelling is the one added.
        std::vector<std::wstring> seen;
        for (std::wstring& map : held.maps) {
            std::wstring game = GameNameOf(map);
            if (std::find(seen.begin(), seen.end(), game) != seen.end()) continue;
            seen.push_back(std::move(game));
            std::wstring shownAs = map + L" (" + e.text + L")";
            add(std::move(map), shownAs);
        }
    }
    return out;
}

std::wstring RefusedEntriesText(const std::vector<RefusedEntries>& refused) {
    if (refused.empty()) return {};
    std::vector<NameGroup<std::wstring>> groups;
    for (const RefusedEntries& r : refused) groups.push_back({r.reason, r.entries});
    return L"These entries were not added to the list of maps:\r\n\r\n" + GroupedLines(groups);
}

std::wstring PackageTipText(const std::wstring& entry, const PackageMaps& maps) {
    if (!maps.problem.empty()) return entry + L" cannot be read: " + maps.problem;
    if (maps.maps.empty()) return entry + L" holds no map";
    // One map reads "x.pk3 holds the map ...", several read "x.pk3 holds 3 maps: ...", with the
    // names shortened by ShortNameList.
    std::wstring count = maps.maps.size() == 1 ? L"the map " : std::to_wstring(maps.maps.size()) + L" maps: ";
    return entry + L" holds " + count + ShortNameList(maps.maps, 20, 400);
}

std::wstring ScriptDirectoryOf(const std::wstring& path) {
    // An empty path becomes "\", so the result always ends in a backslash.
    if (!path.empty() && path.back() == L'\\') return path;
    return path + L"\\";
}

const std::vector<std::wstring>& StockMapNames() {
    // The function-local static is built once, on the first call, and every caller shares it.
    static const std::vector<std::wstring> names = {L"oasis.pk3", L"battery.pk3", L"goldrush.pk3",
                                                    L"radar.pk3", L"railgun.pk3", L"fueldump.pk3"};
    return names;
}

}  // namespace zindle
