#pragma once
// The inputs of one "WRITE Config" command, read from the main window at the press.
#include <string>
#include <vector>

namespace zindle {

// A map package's file name without its last four characters, as `map` takes it.
using MapName = std::string;
// Entries in play order; duplicates allowed.
using RotationList = std::vector<MapName>;

enum class RotationStyle { ObjectiveCycle, AbStopwatch, AbbaStopwatch, Campaign };

// All text is UTF-8.
struct ScriptJob {
    RotationList rotation;
    RotationStyle style = RotationStyle::ObjectiveCycle;
    std::string configName;       // as typed: any case, with or without ".cfg"
    std::string scriptDirectory;  // browsed directory, with or without the trailing separator
    std::string campaignNumber;   // counter text, used as typed (Campaign only)
};

}  // namespace zindle
