#pragma once
#include <string>
#include <vector>

namespace zindle {

// The names of the ordinary files matched by `search` ("c:\maps\*.pk3") by the
// platform's wildcard rules: no directories, hidden or system files. False with
// the reason when the listing failed (a search with no match is no failure).
bool ListOrdinaryFiles(const std::wstring& search, std::vector<std::wstring>& names, std::wstring& failure);

// Sorts names as the file list orders them: by name, letter case ignored.
void SortFileNames(std::vector<std::wstring>& names);

}  // namespace zindle
