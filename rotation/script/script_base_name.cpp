#include "rotation/script/script_base_name.h"

#include "rotation/files/file_system.h"

namespace zindle {

// One pass from the first character: ".cfg" pieces that only form after a
// removal stay (".c.cfgfg" gives ".cfg"). Removal before lower-casing, so
// ".CFG" survives as ".cfg".
std::string ScriptBaseName(const std::string& configName) {
    static const std::string ext = ".cfg";
    std::string kept;
    kept.reserve(configName.size());
    size_t pos = 0;
    for (;;) {
        size_t hit = configName.find(ext, pos);
        if (hit == std::string::npos) break;
        kept.append(configName, pos, hit - pos);
        pos = hit + ext.size();
    }
    kept.append(configName, pos, std::string::npos);
    return LowerCaseText(kept);
}

}  // namespace zindle
