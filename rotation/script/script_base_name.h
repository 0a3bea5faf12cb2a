#pragma once
#include <string>

namespace zindle {

// The configuration name with every ".cfg" removed (case-exact, one pass from
// the first character), then lower-cased: on Windows by the system's own
// mapping of every character, elsewhere A-Z only.
std::string ScriptBaseName(const std::string& configName);

}  // namespace zindle
