#pragma once
// A campaign definition (scripts/*.campaign) read with the game's rules
// (game_script.h): blocks { key value ... }, keys without regard to case,
// quoted values with C escapes. Unknown keys are passed over one word at a
// time, as the game passes them over.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/packages/game_script.h"

namespace zindle {

// One { ... } block: one campaign. Values as the game decodes them; an
// absent key leaves its value empty. A key given twice keeps its last value,
// except maps, whose values add up as in the server.
struct CampaignBlock {
    size_t line = 0;  // of its "{", counting from 1
    std::string name;
    std::string shortname;  // as written (the server puts next's value here: see next)
    std::string description;
    std::string type;  // the last type value
    // Whether some type value holds "wolfmp": without it the campaign
    // command cannot start the campaign.
    bool multiplayer = false;
    // The "maps" values split at ";" as the server splits them: blanks kept,
    // an empty piece between two ";" kept, none after a last ";".
    std::vector<std::string> maps;
    std::string mapTC;  // its two words, joined by one blank
    bool hasMaps = false;
    bool hasType = false;
    // The server reads "next" into the shortname (a defect of the game).
    bool hasNext = false;
    std::string next;
};

// Why the game stops reading the file, and on which line.
using CampaignRefusal = ScriptRefusal;

struct CampaignDefinition {
    // The blocks read whole, in order; with a refusal, those before it.
    std::vector<CampaignBlock> blocks;
    std::optional<CampaignRefusal> refusal;
};

// The largest quoted value the game reads, in bytes as decoded.
constexpr size_t kMaxCampaignValue = kMaxScriptValue;

// Reads text (a .campaign file's bytes). Refusals: a quoted value over 1,020
// bytes as decoded, an unknown escape, a line break inside quotes, an
// unclosed quoted value, an unclosed block (also a key without its value), a
// file that does not begin with "{", something other than "{" after a
// block's "}", a byte the game reads as no token, an unquoted word over
// 1,023 bytes, a precompiler directive ("#" or "$"). A text holding only
// blanks and comments is refused too: it defines nothing.
CampaignDefinition ReadCampaignDefinition(std::string_view text);

}  // namespace zindle
