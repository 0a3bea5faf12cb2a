#include "rotation/packages/arena_definition.h"

namespace zindle {
namespace {

struct ArenaBlock {
    size_t line = 0;
    std::string map;
};

// The keys the menus read a value for; any other word is passed over by itself.
constexpr std::string_view kValueKeys[] = {"longname",        "briefing",          "lmsbriefing", "timelimit",
                                           "axisrespawntime", "alliedrespawntime", "type"};
// Numbers the menus read with a sign of its own: "-" then the number.
constexpr std::string_view kNumberKeys[] = {"timelimit", "axisrespawntime", "alliedrespawntime", "mapposition_x",
                                            "mapposition_y"};

bool AnyKey(std::string_view key, const std::string_view* begin, const std::string_view* end) {
    for (; begin != end; ++begin)
        if (SameKey(key, *begin)) return true;
    return false;
}

}  // namespace

ArenaDefinition ReadArenaDefinition(std::string_view text) {
    ArenaDefinition definition;
    std::vector<ArenaBlock> blocks;
    definition.refusal = ReadScriptBlocks(text, blocks, [](const std::string& key, auto& value, ArenaBlock& block) {
        if (SameKey(key, "map")) {
            block.map = value();
        } else if (AnyKey(key, std::begin(kNumberKeys), std::end(kNumberKeys))) {
            if (value() == "-") value();
        } else if (AnyKey(key, std::begin(kValueKeys), std::end(kValueKeys))) {
            value();
        }
    });
    for (ArenaBlock& b : blocks) definition.maps.push_back(std::move(b.map));
    return definition;
}

}  // namespace zindle
