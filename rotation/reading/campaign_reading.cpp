#include "rotation/reading/campaign_reading.h"

#include "rotation/script/campaign_lines.h"

namespace zindle {

std::pair<std::string, std::string> SplitCampaignId(const std::string& id, const std::string& baseName) {
    if (!baseName.empty() && id.size() >= baseName.size() && LowerCaseText(id.substr(0, baseName.size())) ==
                                                                 LowerCaseText(baseName))
        return {id.substr(0, baseName.size()), id.substr(baseName.size())};
    size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
    return {id.substr(0, digits), id.substr(digits)};
}

std::string TypedDescription(const std::string& value, const RotationList& maps) {
    std::string list;
    for (size_t k = 0; k < maps.size(); ++k) list += ListPiece(k, maps[k]);
    if (!list.empty() && value.size() >= list.size() && value.compare(value.size() - list.size(), list.size(), list) == 0)
        return value.substr(0, value.size() - list.size());
    return value;
}

// PENDING: the package side comes with the package reader's campaign texts.
std::optional<RotationReading> ReadScriptCampaign(const std::string& shortName, const std::string&, const std::string&,
                                                  FileSystem&, PackageFolders&, std::string& why) {
    why = "PENDING " + shortName;
    return std::nullopt;
}

ReadOutcome ReadCampaignPackageFile(const std::string&, const std::string&, FileSystem&, PackageFolders&) {
    ReadOutcome o;
    o.refusal = "PENDING";
    return o;
}

}  // namespace zindle
