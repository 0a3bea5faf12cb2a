#pragma once
#include <stdexcept>
#include <string>

namespace zindle {

// A failed settings save: what failed and the system's reason, ready to show.
class SettingsFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Per-user settings addressed by application, section and key; text values (UTF-8).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The key's text, or `defaultText` when the key (or its section) does not exist.
    virtual std::string Read(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& defaultText) = 0;
    // Saves the key's text, creating the application, section or key when missing.
    // Throws SettingsFailure.
    virtual void Save(const std::string& application, const std::string& section, const std::string& key,
                      const std::string& text) = 0;
};

}  // namespace zindle
