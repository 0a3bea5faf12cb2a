#include "editor/form/map_names.h"

#include <algorithm>

namespace zindle {

namespace {

void Refuse(std::vector<RefusedEntries>& refused, const std::wstring& reason, const std::wstring& entry) {
    for (RefusedEntries& group : refused)
        if (group.reason == reason) return group.entries.push_back(entry);
    refused.push_back({reason, {entry}});
}

}  // namespace

MapNamesToAdd MapNamesFromEntries(const std::vector<std::wstring>& selectedEntries, const MapNameRefusal& refusal) {
    MapNamesToAdd out;
    out.names.reserve(selectedEntries.size());
    for (const std::wstring& e : selectedEntries) {
        if (e.size() < 4) {
            Refuse(out.refused, kTooShortReason, e);
            continue;
        }
        std::wstring name = e.substr(0, e.size() - 4);
        if (refusal) {
            if (std::optional<std::wstring> reason = refusal(name)) {
                Refuse(out.refused, *reason, e);
                continue;
            }
        }
        out.names.push_back(std::move(name));
    }
    return out;
}

std::wstring RefusedEntriesText(const std::vector<RefusedEntries>& refused, size_t perGroup) {
    if (refused.empty()) return {};
    std::wstring text = L"These entries were not added to the list of maps:";
    for (const RefusedEntries& group : refused) {
        text += L"\r\n\r\n" + group.reason + L":";
        size_t shown = std::min(perGroup, group.entries.size());
        for (size_t i = 0; i < shown; ++i) text += L"\r\n" + group.entries[i];
        if (group.entries.size() > shown)
            text += L"\r\n... and " + std::to_wstring(group.entries.size() - shown) + L" more";
    }
    return text;
}

std::wstring ScriptDirectoryOf(const std::wstring& path) {
    if (!path.empty() && path.back() == L'\\') return path;
    return path + L"\\";
}

const std::vector<std::wstring>& StockMapNames() {
    static const std::vector<std::wstring> names = {L"oasis.pk3",   L"battery.pk3", L"goldrush.pk3",
                                                    L"radar.pk3",   L"railgun.pk3", L"fueldump.pk3"};
    return names;
}

}  // namespace zindle
