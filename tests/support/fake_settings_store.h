#pragma once
// An in-memory SettingsStore for tests and benchmarks: keeps every value,
// records every save in order, and can be told to fail the save of one key.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/settings/settings_store.h"

namespace zindle {

class FakeSettingsStore : public SettingsStore {
public:
    using Address = std::tuple<std::string, std::string, std::string>;  // application, section, key

    std::string Read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& defaultText) override {
        auto found = values.find({application, section, key});
        return found == values.end() ? defaultText : found->second;
    }

    void Save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& text) override {
        if (failingKey && *failingKey == key)
            throw SettingsFailure("Could not save the setting " + key + ": access denied");
        saves.push_back(key);
        values[{application, section, key}] = text;
    }

    // The stored text of a key of zindle's Startup section, if any.
    std::optional<std::string> Startup(const std::string& key) const {
        auto found = values.find({"zindle", "Startup", key});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }

    std::map<Address, std::string> values;
    std::vector<std::string> saves;  // keys, in the order saved successfully
    std::optional<std::string> failingKey;
};

}  // namespace zindle
