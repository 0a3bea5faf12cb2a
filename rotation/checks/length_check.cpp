#include "rotation/checks/length_check.h"

#include "rotation/checks/entry_check.h"
#include "rotation/script/campaign_lines.h"
#include "rotation/script/cycle_lines.h"
#include "rotation/script/game_limits.h"

namespace zindle {

// Why no other line or value needs a check of its length: entries of at most
// kMaxMapEntry bytes (printable ASCII, so as long in every code page), at most
// kMaxCampaignMaps of them in a campaign, and ids of at most kMaxCampaignId
// bytes leave every line and the maps value well inside the game's limits.
static_assert(kMaxMapEntry + kCycleLineRoom <= kMaxScriptLine, "a cycle line always fits the console");
static_assert(kMaxMapEntry + kMaxCampaignId + kCampaignLineRoom <= kMaxScriptLine,
              "the campaign's start line always fits the console");
static_assert(kMaxCampaignMaps * (kMaxMapEntry + 1) <= kMaxQuotedValue,
              "the maps value, the entries joined by \";\", always fits the definition reader");

namespace {

size_t Size(const std::string& text, FileSystem& files) { return CodePageSize(text, files).value_or(text.size()); }

std::string ValueLimit() { return "the game reads at most " + std::to_string(kMaxQuotedValue) + " bytes of a value"; }

// The map list the description value ends with: "**1. a*2. b".
std::string DescriptionMapList(const RotationList& rotation) {
    std::string list;
    for (size_t k = 0; k < rotation.size(); ++k) list += ListPiece(k, rotation[k]);
    return list;
}

}  // namespace

std::optional<CompletionNotice> CheckDescriptionValue(const std::string& description, const RotationList& rotation,
                                                      FileSystem& files) {
    size_t listSize = Size(DescriptionMapList(rotation), files);
    size_t size = Size(description, files) + listSize;
    if (size <= kMaxQuotedValue) return std::nullopt;
    // The first 40 bytes or so, cut at a character's start.
    std::string shown = description;
    if (shown.size() > 40) {
        size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "...";
    }
    return CriticalNotice("Campaign description refused: " + shown + "\r\nWith the map list the description value is " +
                          std::to_string(size) + " bytes long; " + ValueLimit() + ".\r\nWith these maps the " +
                          "description may be at most " + std::to_string(kMaxQuotedValue - listSize) +
                          " bytes long. Nothing was written.");
}

}  // namespace zindle
