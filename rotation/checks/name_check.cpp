/*
 * Refuses the configuration's base name and, in the Campaign style, the campaign number and id,
 * before anything is written. CheckNames runs FileNameRefusal on the base name for every style.
 * For Campaign jobs only, it then checks console words, path separators and printable ASCII on the
 * base name and the number, and finally device names and length on the id. The first broken rule
 * ends the check, so the order of the checks decides which reason the user reads. Refused puts
 * every notice in one shape, quoting the text as the user typed it.
 */
#include "rotation/checks/name_check.h"

#include <algorithm>

#include "rotation/checks/entry_check.h"
#include "rotation/script/game_limits.h"

namespace zindle {
namespace {

// Names Windows gives to devices, whatever follows them after a dot.
bool IsDeviceName(const std::string& base) {
    // The stem is all before the first dot, or the whole name when there is none; trailing blanks
    // are dropped and A to Z lowered, so "CON .cfg" and "Con.txt" both give "con".
    std::string stem = base.substr(0, base.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* device : {"con", "nul", "aux", "prn", "conin$", "conout$", "clock$"})
        if (stem == device) return true;
    // Only a single digit 1 to 9 counts: "com0" and "com10" pass.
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

const char kPackageBytes[] =
    "holds a character outside printable ASCII; the package is named after it, and the server deletes a package "
    "with such a name at start and stops";

// Why a base name cannot name a script in the chosen folder that the server
// runs, as a phrase, or nothing.
std::optional<std::string> FileNameRefusal(const std::string& base, FileSystem& files) {
    if (base.empty()) return "is empty once \".cfg\" is removed";
    // A name of dots alone, such as "..", is refused whatever its length.
    if (base.find_first_not_of('.') == std::string::npos) return "is only dots";
    if (HoldsPathSeparator(base))
        return "holds \"\\\", \"/\" or \":\", which would put the file outside the chosen folder";
    if (IsDeviceName(base)) return "is the name of a Windows device (con, nul, aux, prn, com1 to com9, lpt1 to lpt9)";
    // The operator's "exec" line holds the name in the code page, a server's
    // file name may be UTF-8: the longer of the two must fit.
    size_t size = std::max(CodePageSize(base, files).value_or(0), base.size());
    // When the code page cannot hold the name, value_or(0) leaves the UTF-8 length; "é", say, is
    // two bytes in UTF-8 and one in a single-byte code page, so two counts.
    if (size > kMaxScriptName)
        return "is " + std::to_string(size) +
               " bytes long without \".cfg\"; the server's exec finds a script only by a "
               "name of at most " +
               std::to_string(kMaxScriptName) + " bytes and \".cfg\"";
    return std::nullopt;
}

}  // namespace

std::optional<CompletionNotice> CheckNames(const ScriptJob& job, const ScriptNames& names, FileSystem& files) {
    const std::string& base = names.baseName;
    // The notice quotes job.configName, the typed name, not the base name derived from it.
    if (auto why = FileNameRefusal(base, files)) return Refused("Configuration name", job.configName, *why);
    if (job.style != RotationStyle::Campaign) return std::nullopt;

    // This comes before the printable-ASCII check and decodes UTF-8, so a blank or a no-break
    // space gets the console reason rather than the package reason.
    if (HoldsConsoleBreak(base)) return Refused("Configuration name", job.configName, kConsoleWord);
    const std::string& number = job.campaignNumber;
    if (HoldsPathSeparator(number))
        return Refused("Campaign number", number,
                       "holds \"\\\", \"/\" or \":\", which would put the package outside "
                       "the chosen folder and its definition outside \"scripts/\"");
    if (HoldsConsoleBreak(number)) return Refused("Campaign number", number, kConsoleWord);
    if (HoldsNonPrintableByte(base)) return Refused("Configuration name", job.configName, kPackageBytes);
    if (HoldsNonPrintableByte(number)) return Refused("Campaign number", number, kPackageBytes);
    // Printable ASCII from here on: the same bytes in every code page.
    const std::string& campaignId = names.campaignId;
    if (IsDeviceName(campaignId))
        return Refused("Campaign id (name and number)", campaignId,
                       "is the name of a Windows device (con, nul, aux, prn, com1 to com9, lpt1 to lpt9), and the "
                       "package is named after it");
    // After the printable-ASCII checks, bytes and characters of the id are the same count.
    if (campaignId.size() > kMaxCampaignId)
        return Refused("Campaign id (name and number)", campaignId,
                       "is " + std::to_string(campaignId.size()) +
                           " bytes long; the game finds a campaign only by an "
                           "id of at most " +
                           std::to_string(kMaxCampaignId) + " bytes");
    return std::nullopt;
}

}  // namespace zindle
