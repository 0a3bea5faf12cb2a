#pragma once
#include <string>

#include "zip_component.h"

namespace zindle {

// What the writer may ask of the window while a command runs. The cycle styles
// use neither member.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Modal one-line prompt; returns the typed text, or "" when cancelled.
    virtual std::string AskText(const std::string& prompt) = 0;
    // The zip component the window holds.
    virtual zindle::ZipComponent& ZipComponent() = 0;
};

}  // namespace zindle
