#include "rotation/script/campaign_lines.h"

namespace zindle {

namespace {
constexpr const char* kCrLf = "\r\n";
}  // namespace

// The start line names the campaign right after the first map: "map" alone
// starts the first listed campaign that begins with that map, which need not
// be this one.
std::string CampaignScriptLines(const std::string& campaignId, const MapName& firstEntry) {
    return "set d1 \"campaign cmpgn_" + campaignId + " ; set nextcampaign vstr d1\"" + kCrLf +
           "set d_initial \"set g_gametype 4 ; map " + firstEntry + " ; campaign cmpgn_" + campaignId +
           " ; set nextcampaign vstr d1\"" + kCrLf + "vstr d_initial" + kCrLf;
}

std::string MapsPiece(size_t k, const MapName& entry) { return (k == 0 ? "" : ";") + entry; }

std::string ListPiece(size_t k, const MapName& entry) {
    return (k == 0 ? "**" : "*") + std::to_string(k + 1) + ". " + entry;
}

}  // namespace zindle
