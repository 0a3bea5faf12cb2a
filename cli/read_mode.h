#pragma once
// zindle-cli's reading modes: "--read FILE" prints what a script or campaign
// package holds; "--maps-from" takes the maps of one.
#include <ostream>
#include <string>

#include "rotation/script/script_job.h"

namespace zindle {

// Prints the reading of path, one "key: value" line each, and returns the
// exit code: 0 read, 1 not (the reason on err). Left-out entries and notes
// go to err either way.
int PrintRotationFile(const std::string& path, std::ostream& out, std::ostream& err);

// Appends the maps read from path to rotation; false, with the reason on
// err, when it cannot be read as a rotation.
bool AddRotationMaps(const std::string& path, RotationList& rotation, std::ostream& err);

// Control characters and "\" as C writes them in a string: "\t", "\\", "\033".
std::string CEscaped(const std::string& text);

}  // namespace zindle
