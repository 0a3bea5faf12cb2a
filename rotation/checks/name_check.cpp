#include "rotation/checks/name_check.h"

#include <algorithm>

#include "rotation/checks/entry_check.h"
#include "rotation/checks/game_limits.h"
#include "rotation/script/script_base_name.h"

namespace zindle {
namespace {

// Names Windows gives to devices, whatever follows them after a dot.
bool IsDeviceName(const std::string& base) {
    std::string stem = base.substr(0, base.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* device : {"con", "nul", "aux", "prn", "conin$", "conout$", "clock$"})
        if (stem == device) return true;
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

bool HoldsPathSeparator(const std::string& text) { return text.find_first_of("\\/:") != std::string::npos; }

CompletionNotice Refused(const std::string& what, const std::string& text, const std::string& why) {
    return CriticalNotice(what + " refused: " + text + "\r\nIt " + why + ".\r\nNothing was written.");
}

const char kConsoleWord[] =
    "holds a blank, \";\", a double quote or a control character; in a campaign it goes into the console script, "
    "where the server would not read it as one word";

// Why a base name cannot name a file in the chosen folder, as a phrase, or
// nothing.
std::optional<std::string> FileNameRefusal(const std::string& base) {
    if (base.empty()) return "is empty once \".cfg\" is removed";
    if (base.find_first_not_of('.') == std::string::npos) return "is only dots";
    if (HoldsPathSeparator(base)) return "holds \"\\\", \"/\" or \":\", which would put the file outside the chosen folder";
    if (IsDeviceName(base)) return "is the name of a Windows device (con, nul, aux, prn, com1 to com9, lpt1 to lpt9)";
    return std::nullopt;
}

}  // namespace

std::optional<CompletionNotice> CheckNames(const ScriptJob& job, FileSystem& files) {
    const std::string base = ScriptBaseName(job.configName);
    if (auto why = FileNameRefusal(base)) return Refused("Configuration name", job.configName, *why);
    if (job.style != RotationStyle::Campaign) return std::nullopt;

    if (HoldsConsoleBreak(base)) return Refused("Configuration name", job.configName, kConsoleWord);
    const std::string& number = job.campaignNumber;
    if (HoldsPathSeparator(number))
        return Refused("Campaign number", number, "holds \"\\\", \"/\" or \":\", which would put the package outside "
                                                  "the chosen folder and its definition outside \"scripts/\"");
    if (HoldsConsoleBreak(number)) return Refused("Campaign number", number, kConsoleWord);
    const std::string campaignId = base + number;
    if (IsDeviceName(campaignId))
        return Refused("Campaign id (name and number)", campaignId,
                       "is the name of a Windows device (con, nul, aux, prn, com1 to com9, lpt1 to lpt9), and the "
                       "package is named after it");
    if (auto refusal = CheckRepresentable("Configuration name", base, files)) return refusal;
    if (auto refusal = CheckRepresentable("Campaign number", number, files)) return refusal;
    // The script and definition hold the id in the code page, the package's
    // entry name in UTF-8: the longer of the two must fit.
    size_t size = std::max(CodePageSize(campaignId, files).value_or(0), campaignId.size());
    if (size > kMaxCampaignId)
        return Refused("Campaign id (name and number)", campaignId,
                       "is " + std::to_string(size) + " bytes long; the game finds a campaign only by an id of at "
                       "most " + std::to_string(kMaxCampaignId) + " bytes");
    return std::nullopt;
}

}  // namespace zindle
