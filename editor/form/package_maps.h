#pragma once
// Reads which maps a package of the browsed folder holds, for "Add" and the
// file list's tooltip, with the reader the map check uses.
#include <memory>
#include <string>

#include "editor/form/map_names.h"
#include "rotation/packages/package_source.h"

namespace zindle {

// The browsed folder, opened once for the packages read from it.
class BrowsedPackages {
public:
    // folder: the browsed path, with or without its final "\".
    explicit BrowsedPackages(const std::wstring& folder);
    // The maps of the package `entry` (a file name in the folder), spelt as
    // the package spells them, or why it cannot be read.
    PackageMaps Read(const std::wstring& entry);

private:
    std::unique_ptr<PackageFolder> folder_;
    std::wstring problem_;  // why the folder itself cannot be opened
};

}  // namespace zindle
