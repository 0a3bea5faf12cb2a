#pragma once
// The text pieces a campaign's definition and script are made of, shared by
// the campaign steps and the length checks.
#include <cstddef>
#include <string>

#include "rotation/script/script_job.h"

namespace zindle {

// The pieces the definition's values are built of, one per entry k (from 0):
// "a", ";b" for the maps value; "**1. a", "*2. b" for the map list that ends
// the description value.
std::string MapsPiece(size_t k, const MapName& entry);
std::string ListPiece(size_t k, const MapName& entry);

// The three lines the script holds for a campaign, each ended by CR LF.
std::string CampaignScriptLines(const std::string& campaignId, const MapName& firstEntry);

// Bytes the longest of those lines holds besides its entry and the campaign
// id are fewer than this.
inline constexpr size_t kCampaignLineRoom = 100;

}  // namespace zindle
