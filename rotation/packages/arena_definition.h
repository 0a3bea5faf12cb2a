#pragma once
// An arena file (scripts/*.arena) read as the game's menus read it
// (game_script.h): one block per map, its "map" key naming the map.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/packages/game_script.h"

namespace zindle {

struct ArenaDefinition {
    // The map values of the blocks read whole, in order: a block cut short by
    // a refusal gives the menus no map.
    std::vector<std::string> maps;
    // Where the menus stop reading the file.
    std::optional<ScriptRefusal> refusal;
};

ArenaDefinition ReadArenaDefinition(std::string_view text);

}  // namespace zindle
