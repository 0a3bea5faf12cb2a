#pragma once
// What "Add" takes from the selected file-list entries.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zindle {

// Entries left out for one reason, in file-list order.
struct RefusedEntries {
    std::wstring reason;
    std::vector<std::wstring> entries;
};

struct MapNamesToAdd {
    std::vector<std::wstring> names;       // in file-list order, last four characters cut
    std::vector<RefusedEntries> refused;  // one group per reason, in the order first met
};

// Why a map name may not go into the rotation, or nothing.
using MapNameRefusal = std::function<std::optional<std::wstring>(const std::wstring& name)>;

// The reason for entries with fewer than four characters to cut.
inline constexpr const wchar_t* kTooShortReason = L"shorter than four characters";

MapNamesToAdd MapNamesFromEntries(const std::vector<std::wstring>& selectedEntries,
                                  const MapNameRefusal& refusal = {});

// The text of the box that names the refused entries, group by group; at
// most `perGroup` names of a group are listed, then how many more there are.
std::wstring RefusedEntriesText(const std::vector<RefusedEntries>& refused, size_t perGroup = 15);

// The browsed path with a "\" appended when it does not end in one.
std::wstring ScriptDirectoryOf(const std::wstring& path);

// The file list's stock names, in the order they are offered.
const std::vector<std::wstring>& StockMapNames();

}  // namespace zindle
