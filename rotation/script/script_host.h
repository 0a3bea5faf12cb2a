#pragma once
#include <optional>
#include <string>

#include "rotation/zip/zip_component.h"

namespace zindle {

struct MapCheckReport;

// What the writer may ask of the window while a command runs. Every style may
// ask about missing maps; the rest only the Campaign style uses.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Modal one-line prompt; the typed text (possibly empty), or nothing when
    // the user cancelled.
    virtual std::optional<std::string> AskText(const std::string& prompt) = 0;
    // The package path holds this program's own earlier package of the same
    // campaign id; true when it may be replaced.
    virtual bool ReplaceEarlierPackage(const std::string& packagePath) = 0;
    // Some rotation entries are missing from the folder's packages; true to
    // write anyway.
    virtual bool WriteDespiteMissingMaps(const MapCheckReport& report) = 0;
    // The zip component the window holds.
    virtual ZipComponent& Zip() = 0;
};

}  // namespace zindle
