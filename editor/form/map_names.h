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
    std::vector<std::wstring> names;      // in file-list order
    std::vector<RefusedEntries> refused;  // one group per reason, in the order first met
};

// One file-list entry: its text, and whether it is one of the stock names
// that "Add 6 orignal maps" lists rather than a file of the folder.
struct FileListEntry {
    std::wstring text;
    bool stock = false;
};

// What one package holds: its maps as the package spells them, in the order
// it lists them, or why it could not be read.
struct PackageMaps {
    std::vector<std::wstring> maps;
    std::wstring problem;  // empty when the package was read
};

// Reads the package a file-list entry names.
using PackageMapReader = std::function<PackageMaps(const std::wstring& entry)>;

// Why a map name may not go into the rotation, or nothing.
using MapNameRefusal = std::function<std::optional<std::wstring>(const std::wstring& name)>;

// The reason for entries with fewer than four characters to cut.
inline constexpr const wchar_t* kTooShortReason = L"shorter than four characters";
// The reason for a package that was read and holds no maps/NAME.bsp.
inline constexpr const wchar_t* kHoldsNoMapReason = L"holds no map";

// True for a file of the folder whose name ends in ".pk3", letter case
// ignored: its maps are read from it. Stock names and other files are not.
bool IsPackageEntry(const FileListEntry& entry);

// The map names "Add" appends for the selected entries, in file-list order:
// a package adds the maps it holds (each once, in its own order); any other
// entry adds its text without the last four characters. Names the refusal
// refuses are left out, grouped by its reason; so are packages that hold no
// map or cannot be read.
MapNamesToAdd MapNamesFromEntries(const std::vector<FileListEntry>& selectedEntries,
                                  const PackageMapReader& readPackage, const MapNameRefusal& refusal = {});

// The text of the box that names the refused entries: per reason one line,
// then the entries comma-separated (cut with "and N more"), so that the box
// stays a few lines high whatever was selected.
std::wstring RefusedEntriesText(const std::vector<RefusedEntries>& refused);

// What the file list's tooltip says about a package.
std::wstring PackageTipText(const std::wstring& entry, const PackageMaps& maps);

// The browsed path with a "\" appended when it does not end in one.
std::wstring ScriptDirectoryOf(const std::wstring& path);

// The file list's stock names, in the order they are offered.
const std::vector<std::wstring>& StockMapNames();

}  // namespace zindle
