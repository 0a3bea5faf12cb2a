#include "editor/form/file_listing.h"

#include <windows.h>

#include <algorithm>

#include "editor/win32/system_error.h"
#include "editor/win32/unique_handle.h"

namespace zindle {

bool ListOrdinaryFiles(const std::wstring& search, std::vector<std::wstring>& names, std::wstring& failure) {
    WIN32_FIND_DATAW fd;
    win32::UniqueFind find(FindFirstFileExW(search.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                            FIND_FIRST_EX_LARGE_FETCH));
    if (!find) {
        DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_NO_MORE_FILES) return true;
        failure = win32::SystemMessage(e);
        return false;
    }
    constexpr DWORD kSkipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
        if (!(fd.dwFileAttributes & kSkipped)) names.emplace_back(fd.cFileName);
    } while (FindNextFileW(find.get(), &fd));
    return true;
}

void SortFileNames(std::vector<std::wstring>& names) {
    // The same comparison as the sorted list box, so that adding the sorted
    // names puts each one at the end.
    LCID locale = GetUserDefaultLCID();
    std::stable_sort(names.begin(), names.end(), [locale](const std::wstring& a, const std::wstring& b) {
        return CompareStringW(locale, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size())) == CSTR_LESS_THAN;
    });
}

}  // namespace zindle
