#include "rotation/checks/length_check.h"

#include <algorithm>
#include <vector>

#include "rotation/script/campaign_lines.h"
#include "rotation/script/cycle_lines.h"
#include "rotation/checks/entry_check.h"
#include "rotation/checks/game_limits.h"

namespace zindle {
namespace {

size_t Size(const std::string& text, FileSystem& files) { return CodePageSize(text, files).value_or(text.size()); }

size_t LongestLine(const std::string& text) {
    size_t longest = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - pos);
        pos = end + 2;
    }
    return longest;
}

std::string LineLimit() {
    return "the server's console reads at most " + std::to_string(kMaxScriptLine) + " bytes of a line";
}

std::string ValueLimit() {
    return "the game reads at most " + std::to_string(kMaxQuotedValue) + " bytes of a value";
}

std::optional<CompletionNotice> CheckCycleLines(const ScriptJob& job, FileSystem& files) {
    const unsigned lines = CycleLinesPerEntry(job.style);
    std::vector<std::string> refused;
    size_t longest = 0;
    for (size_t k = 0; k < job.rotation.size(); ++k) {
        const MapName& entry = job.rotation[k];
        if (entry.size() + kCycleLineRoom <= kMaxScriptLine) continue;  // fits any line: no exact count needed
        size_t line = CycleEntryLineSize(job.style, static_cast<unsigned>(k * lines + 1), k + 1 == job.rotation.size(),
                                         Size(entry, files));
        if (line <= kMaxScriptLine) continue;
        refused.push_back(entry);
        longest = std::max(longest, line);
    }
    if (refused.empty()) return std::nullopt;
    if (refused.size() == 1)
        return CriticalNotice("Map entry refused: " + refused[0] + "\r\nIts line in the script would be " +
                              std::to_string(longest) + " bytes long; " + LineLimit() + ".\r\nNothing was written.");
    return CriticalNotice(std::to_string(refused.size()) + " map entries refused; nothing was written.\r\n" +
                          "Their lines in the script would be up to " + std::to_string(longest) + " bytes long; " +
                          LineLimit() + ": " + NameList(refused, kNamedEntries));
}

// The whole value's size and the entry at which it passes the limit.
struct ValueSize {
    size_t size = 0;
    std::string passing;
};

ValueSize MeasureValue(const RotationList& rotation, std::string (*piece)(size_t, const MapName&),
                       FileSystem& files) {
    ValueSize value;
    for (size_t k = 0; k < rotation.size(); ++k) {
        value.size += Size(piece(k, rotation[k]), files);
        if (value.size > kMaxQuotedValue && value.passing.empty()) value.passing = rotation[k];
    }
    return value;
}

std::string InCodePage(const std::string& text, FileSystem& files) {
    if (files.NeedsNoConversion(text)) return text;
    return files.ToCodePage(text).value_or(text);
}

std::optional<CompletionNotice> CheckCampaignLengths(const ScriptJob& job, FileSystem& files) {
    if (job.rotation.empty()) return std::nullopt;  // refused as an empty campaign
    ValueSize maps = MeasureValue(job.rotation, MapsPiece, files);
    if (maps.size > kMaxQuotedValue)
        return CriticalNotice("Campaign maps refused: the maps value, the map names joined by \";\", would be " +
                              std::to_string(maps.size) + " bytes long; " + ValueLimit() +
                              ".\r\nIt passes the limit at " + maps.passing + ".\r\nNothing was written.");
    ValueSize list = MeasureValue(job.rotation, ListPiece, files);
    if (list.size > kMaxQuotedValue)
        return CriticalNotice("Campaign maps refused: the map list the description carries would be " +
                              std::to_string(list.size) + " bytes long, even with no description typed; " +
                              ValueLimit() + ".\r\nIt passes the limit at " + list.passing +
                              ".\r\nNothing was written.");
    size_t line = LongestLine(InCodePage(CampaignScriptLines(CampaignId(job), job.rotation.front()), files));
    if (line > kMaxScriptLine)
        return CriticalNotice("Map entry refused: " + job.rotation.front() +
                              "\r\nThe campaign's start line in the script would be " + std::to_string(line) +
                              " bytes long; " + LineLimit() + ".\r\nNothing was written.");
    return std::nullopt;
}

// The map list the description value ends with: "**1. a*2. b".
std::string DescriptionMapList(const RotationList& rotation) {
    std::string list;
    for (size_t k = 0; k < rotation.size(); ++k) list += ListPiece(k, rotation[k]);
    return list;
}

}  // namespace

std::optional<CompletionNotice> CheckLengths(const ScriptJob& job, FileSystem& files) {
    if (job.style == RotationStyle::Campaign) return CheckCampaignLengths(job, files);
    return CheckCycleLines(job, files);
}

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
