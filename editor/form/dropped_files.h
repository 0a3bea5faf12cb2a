#pragma once
// What files dropped onto the main window bring, decided without the window:
// a rotation to open (a script or a campaign package) and map packages to
// add, or the reason nothing changes.
#include <optional>
#include <string>
#include <vector>

#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"
#include "rotation/reading/rotation_reading.h"

namespace zindle {

struct DroppedFiles {
    // Replaces List of maps, the style and the names.
    std::optional<RotationReading> rotation;
    std::string rotationPath;
    // Map packages (no campaign in them), in the order dropped: Add puts in
    // the maps they hold.
    std::vector<std::string> mapPackages;
    // When not empty: show it and change nothing.
    std::string problem;
};

// Reads every dropped path (UTF-8). One file that cannot be read, or more
// than one rotation, makes the drop a problem.
DroppedFiles ReadDroppedFiles(const std::vector<std::string>& paths, FileSystem& files, PackageFolders& packages);

// The box that follows a drop: the notes of the reading and what was left
// out; "" when there is nothing to say.
std::string DropNoticeText(const DroppedFiles& dropped);

// The question before a rotation replaces a list of `count` maps.
std::string ReplaceListQuestion(size_t count, const std::string& rotationPath);

}  // namespace zindle
