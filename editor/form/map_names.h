#pragma once
// What "Add" takes from the selected file-list entries.
#include <string>
#include <vector>

namespace zindle {

struct MapNamesToAdd {
    std::vector<std::wstring> names;     // in file-list order, last four characters cut
    std::vector<std::wstring> tooShort;  // entries with fewer than four characters, skipped
};

MapNamesToAdd MapNamesFromEntries(const std::vector<std::wstring>& selectedEntries);

// The browsed path with a "\" appended when it does not end in one.
std::wstring ScriptDirectoryOf(const std::wstring& path);

// The file list's stock names, in the order they are offered.
const std::vector<std::wstring>& StockMapNames();

}  // namespace zindle
