#include "editor/form/map_names.h"

namespace zindle {

MapNamesToAdd MapNamesFromEntries(const std::vector<std::wstring>& selectedEntries) {
    MapNamesToAdd out;
    for (const std::wstring& e : selectedEntries) {
        if (e.size() < 4)
            out.tooShort.push_back(e);
        else
            out.names.push_back(e.substr(0, e.size() - 4));
    }
    return out;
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
