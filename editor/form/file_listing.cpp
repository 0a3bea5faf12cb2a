#include "editor/form/file_listing.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "editor/win32/system_error.h"
#include "platform/win32_handles.h"

namespace zindle {

namespace {

// The names matched by `search` whose attributes have every bit of `required`
// and none of `excluded`; "." and ".." are never names. A search with no match
// is no failure.
bool ListMatches(const std::wstring& search, DWORD required, DWORD excluded, std::vector<std::wstring>& names,
                 std::wstring& failure) {
    // Limiting the search to directories is only a hint to the file system:
    // the attribute test below still decides.
    FINDEX_SEARCH_OPS op =
        (required & FILE_ATTRIBUTE_DIRECTORY) ? FindExSearchLimitToDirectories : FindExSearchNameMatch;
    WIN32_FIND_DATAW fd;
    platform::UniqueFind find(
        FindFirstFileExW(search.c_str(), FindExInfoBasic, &fd, op, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) {
        DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_NO_MORE_FILES) return true;
        failure = win32::SystemMessage(e);
        return false;
    }
    do {
        DWORD a = fd.dwFileAttributes;
        if ((a & required) != required || (a & excluded)) continue;
        if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0) continue;
        names.emplace_back(fd.cFileName);
    } while (FindNextFileW(find.get(), &fd));
    return true;
}

}  // namespace

bool ListOrdinaryFiles(const std::wstring& search, std::vector<std::wstring>& names, std::wstring& failure) {
    return ListMatches(search, 0, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, names,
                       failure);
}

bool ListSubdirectories(const std::wstring& search, std::vector<std::wstring>& names, std::wstring& failure) {
    return ListMatches(search, FILE_ATTRIBUTE_DIRECTORY, 0, names, failure);
}

std::vector<size_t> SortedFileOrder(const std::vector<std::wstring>& names) {
    // The order of the sorted list box (the user's locale, letter case
    // ignored), through sort keys: one key per name instead of a locale
    // comparison at every step of the sort.
    LCID locale = GetUserDefaultLCID();
    struct Keyed {
        std::string key;
        size_t index;
    };
    std::vector<Keyed> keyed(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::wstring& n = names[i];
        int len =
            LCMapStringW(locale, LCMAP_SORTKEY | NORM_IGNORECASE, n.c_str(), static_cast<int>(n.size()), nullptr, 0);
        keyed[i].key.resize(static_cast<size_t>(len));
        LCMapStringW(locale, LCMAP_SORTKEY | NORM_IGNORECASE, n.c_str(), static_cast<int>(n.size()),
                     reinterpret_cast<LPWSTR>(keyed[i].key.data()), len);
        keyed[i].index = i;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<size_t> order;
    order.reserve(names.size());
    for (const Keyed& k : keyed) order.push_back(k.index);
    return order;
}

void SortFileNames(std::vector<std::wstring>& names) {
    std::vector<std::wstring> sorted;
    sorted.reserve(names.size());
    for (size_t i : SortedFileOrder(names)) sorted.push_back(std::move(names[i]));
    names.swap(sorted);
}

}  // namespace zindle
