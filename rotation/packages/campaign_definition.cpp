#include "rotation/packages/campaign_definition.h"

namespace zindle {
namespace {

// The server's split of a maps value: at ";", an empty piece kept except
// after the last ";".
void AppendMaps(const std::string& value, std::vector<std::string>& maps) {
    size_t start = 0;
    while (start < value.size()) {
        size_t semi = value.find(';', start);
        if (semi == std::string::npos) semi = value.size();
        maps.push_back(value.substr(start, semi - start));
        start = semi + 1;
    }
}

}  // namespace

CampaignDefinition ReadCampaignDefinition(std::string_view text) {
    CampaignDefinition definition;
    definition.refusal =
        ReadScriptBlocks(text, definition.blocks, [](const std::string& key, auto& value, CampaignBlock& block) {
            if (SameKey(key, "name")) {
                block.name = value();
            } else if (SameKey(key, "shortname")) {
                block.shortname = value();
            } else if (SameKey(key, "description")) {
                block.description = value();
            } else if (SameKey(key, "image")) {
                value();
            } else if (SameKey(key, "next")) {
                block.next = value();
                block.hasNext = true;
            } else if (SameKey(key, "type")) {
                block.type = value();
                block.hasType = true;
                block.multiplayer = block.multiplayer || block.type.find("wolfmp") != std::string::npos;
            } else if (SameKey(key, "maps")) {
                AppendMaps(value(), block.maps);
                block.hasMaps = true;
            } else if (SameKey(key, "maptc")) {
                // The menus read two words; the server passes over both.
                block.mapTC = value();
                block.mapTC += ' ' + value();
            }
            // Any other word is passed over by itself, as the game does.
        });
    return definition;
}

}  // namespace zindle
