#include "editor/settings/startup_settings.h"

namespace zindle {
namespace {

const char kApplication[] = "zindle";
const char kSection[] = "Startup";

}  // namespace

StartupSettings ReadStartupSettings(SettingsStore& store) {
    StartupSettings settings;
    // Read in this order: counter, rotation name, campaign name.
    settings.campaignNumber = store.Read(kApplication, kSection, "cnt", "1");
    settings.rememberedRotationName = store.Read(kApplication, kSection, "rname", "greshall.cfg");
    settings.rememberedCampaignName = store.Read(kApplication, kSection, "cname", "gresh");
    return settings;
}

void SaveStartupSettings(SettingsStore& store, const UnloadState& state) {
    if (state.campaignSelected) {
        // A counter that is not a number is kept as typed, so the next run
        // shows the user exactly what they left there.
        std::string next = AdvanceCampaignCounter(state.campaignNumber).value_or(state.campaignNumber);
        store.Save(kApplication, kSection, "cnt", next);
        store.Save(kApplication, kSection, "cname", state.configName);
    } else {
        store.Save(kApplication, kSection, "rname", state.configName);
    }
}

}  // namespace zindle
