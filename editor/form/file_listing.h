#pragma once
#include <string>
#include <vector>

namespace zindle {

// The names of the ordinary files matched by `search` ("c:\maps\*.pk3") by the
// platform's wildcard rules: no directories, hidden or system files. False with
// the reason when the listing failed (a search with no match is no failure).
bool ListOrdinaryFiles(const std::wstring& search, std::vector<std::wstring>& names, std::wstring& failure);

// The names of the directories matched by `search` ("c:\maps\*"), hidden and
// system ones too, without "." and "..". False with the reason when the
// listing failed.
bool ListSubdirectories(const std::wstring& search, std::vector<std::wstring>& names, std::wstring& failure);

// Sorts names as the file list and the directory tree order them: by name in
// the user's locale, letter case ignored.
void SortFileNames(std::vector<std::wstring>& names);
// The same order as positions into names, which stay as they are.
std::vector<size_t> SortedFileOrder(const std::vector<std::wstring>& names);

}  // namespace zindle
