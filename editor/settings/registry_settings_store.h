#pragma once
#include <string>

#include "editor/settings/settings_store.h"

namespace zindle {

// Settings as string values under
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>,
// where settings of classic form programs addressed this way have always been
// kept, so values saved by earlier releases carry over. Constructing the store
// touches nothing; the registry is opened only by Read and Save.
class RegistrySettingsStore : public SettingsStore {
public:
    std::string Read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& defaultText) override;
    void Save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& text) override;
};

}  // namespace zindle
