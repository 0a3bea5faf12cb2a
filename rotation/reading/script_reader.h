#pragma once
// What a rotation script starts, found by following its chain of variables as
// the server would run it, without running anything: the maps of a cycle and
// its style, or the campaign a campaign script starts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/script/script_job.h"

namespace zindle {

struct ScriptReading {
    bool read = false;
    RotationStyle style = RotationStyle::ObjectiveCycle;
    // The cycle's maps in play order, bytes as the script holds them (the
    // system's code page).
    RotationList maps;
    // Campaign: the short name the script starts ("cmpgn_<id>"), as written.
    std::string campaignShortName;
    // What was changed to make it a rotation this program writes.
    std::vector<std::string> notes;
    // Not read: why, and the line (from 1) where reading stopped, 0 for none.
    std::string refusal;
    size_t line = 0;
};

// Reads a script's bytes. Never throws for what the bytes hold.
ScriptReading ReadScriptText(std::string_view text);

// The refusal's text with its line: "REASON (line N)".
std::string RefusalWithLine(const ScriptReading& reading);

}  // namespace zindle
