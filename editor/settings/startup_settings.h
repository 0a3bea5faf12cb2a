#pragma once
#include <optional>
#include <string>

#include "settings_store.h"

namespace zindle {

// What the main window's Load reads: application "zindle", section "Startup".
struct StartupSettings {
    std::string campaignNumber;          // "cnt", default "1"
    std::string rememberedRotationName;  // "rname", default "greshall.cfg"
    std::string rememberedCampaignName;  // "cname", default "gresh"
};

StartupSettings ReadStartupSettings(SettingsStore& store);

// What the main window's Unload saves, taken from the window as it closes.
struct UnloadState {
    bool campaignSelected = false;
    std::string configName;      // text of Text1
    std::string campaignNumber;  // text of Text2
};

// Campaign: "cnt" := counter plus one (left unchanged when it is not a decimal
// number) and "cname" := configName; otherwise "rname" := configName.
// Throws SettingsFailure.
void SaveStartupSettings(SettingsStore& store, const UnloadState& state);

// A decimal number plus one in its shortest form ("9" -> "10", "007" -> "8",
// "1.5" -> "2.5"), any number of digits; nothing for text that is not a number.
std::optional<std::string> AdvanceCampaignCounter(const std::string& counter);

}  // namespace zindle
