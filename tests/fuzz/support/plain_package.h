#pragma once
// A second reading of a package's maps, written plainly from the zip format
// and the game's limits, for the package reader's fuzz target to compare
// with: the whole file in memory, every rule checked where it is met, no
// windows onto the tail, no views.
#include <optional>
#include <string>
#include <vector>

namespace zindle::fuzz {

// <name> of each maps/<name>.bsp entry, in order ("\" as "/"), or nothing
// when the game could not read the file as a package.
std::optional<std::vector<std::string>> PlainPackageMaps(const std::string& bytes);

}  // namespace zindle::fuzz
