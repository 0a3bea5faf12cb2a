/*
 * Exercises ReadStartupSettings and SaveStartupSettings against FakeSettingsStore. Its values map
 * is keyed by application, section and key, and its saves list records each saved key in order.
 * Each test seeds the map directly and makes its calls. It then compares the returned settings,
 * the saves list and the stored texts read back through Startup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/settings/startup_settings.h"
#include "tests/support/fake_settings_store.h"

namespace zindle {
namespace {

// Seeds a value under the application and section the startup settings use by writing the map
// directly, bypassing Save.
void Store(FakeSettingsStore& store, const std::string& key, const std::string& text) {
    store.values[{"zindle", "Startup", key}] = text;
}

TEST(ReadStartupSettings, GivesTheDefaultsOnAFirstRun) {
    FakeSettingsStore store;
    StartupSettings settings = ReadStartupSettings(store);
    EXPECT_EQ(settings.campaignNumber, "1");
    EXPECT_EQ(settings.rememberedRotationName, "greshall.cfg");
    EXPECT_EQ(settings.rememberedCampaignName, "gresh");
    EXPECT_TRUE(store.saves.empty());
}

TEST(ReadStartupSettings, GivesStoredTextsUnchecked) {
    FakeSettingsStore store;
    Store(store, "cnt", "seven");
    Store(store, "rname", "mine.cfg");
    Store(store, "cname", "");
    // Keys of another application or section are not ours.
    store.values[{"other", "Startup", "cnt"}] = "40";
    store.values[{"zindle", "Other", "rname"}] = "no.cfg";

    StartupSettings settings = ReadStartupSettings(store);
    EXPECT_EQ(settings.campaignNumber, "seven");
    EXPECT_EQ(settings.rememberedRotationName, "mine.cfg");
    EXPECT_EQ(settings.rememberedCampaignName, "");
}

// One unload: the state given, the keys expected in the saves list, and each key's stored text
// afterwards.
struct UnloadCase {
    const char* what;
    UnloadState state;
    std::vector<std::string> saved;  // keys saved, in order
    const char* cnt;
    const char* rname;
    const char* cname;
};

TEST(SaveStartupSettings, SavesOnlyTheKeysOfTheSelectedStyle) {
    const UnloadCase cases[] = {
        {"Campaign advances the counter", {true, "camp", "1"}, {"cnt", "cname"}, "2", "old.cfg", "camp"},
        {"Campaign keeps a counter that is not a number",
         {true, "camp", "abc"},
         {"cnt", "cname"},
         "abc",
         "old.cfg",
         "camp"},
        {"Campaign keeps an empty counter", {true, "", ""}, {"cnt", "cname"}, "", "old.cfg", ""},
        {"a cycle style saves only the name", {false, "new.cfg", "41"}, {"rname"}, "5", "new.cfg", "oldc"},
    };
    for (const UnloadCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSettingsStore store;
        // Every case starts from the same stored values, so a key the case must not save keeps its
        // seeded text, such as "5" for cnt in the cycle case.
        Store(store, "cnt", "5");
        Store(store, "rname", "old.cfg");
        Store(store, "cname", "oldc");

        SaveStartupSettings(store, c.state);

        // saves holds key names in order, so a campaign unload must save cnt before cname.
        EXPECT_EQ(store.saves, c.saved);
        EXPECT_EQ(store.Startup("cnt"), c.cnt);
        EXPECT_EQ(store.Startup("rname"), c.rname);
        EXPECT_EQ(store.Startup("cname"), c.cname);
    }
}

TEST(SaveStartupSettings, NextRunOffersWhatTheLastRunLeft) {
    FakeSettingsStore store;
    StartupSettings first = ReadStartupSettings(store);
    // Feeds the first run's defaults back as the unload state, so counter "1" advances to "2".
    SaveStartupSettings(store, {true, first.rememberedCampaignName, first.campaignNumber});
    StartupSettings second = ReadStartupSettings(store);
    EXPECT_EQ(second.campaignNumber, "2");
    EXPECT_EQ(second.rememberedCampaignName, "gresh");
    EXPECT_EQ(second.rememberedRotationName, "greshall.cfg");  // never saved, still the default
    EXPECT_EQ(store.Startup("rname"), std::nullopt);
}

TEST(SaveStartupSettings, AFailingSaveIsReportedAndStopsThere) {
    FakeSettingsStore store;
    // The fake fails when asked to save this key, and cnt is the first key a campaign unload
    // saves.
    store.failingKey = "cnt";
    EXPECT_THROW(SaveStartupSettings(store, {true, "camp", "1"}), SettingsFailure);
    EXPECT_TRUE(store.saves.empty());  // "cname" is not attempted after the failure

    store.failingKey = "rname";
    EXPECT_THROW(SaveStartupSettings(store, {false, "x.cfg", "1"}), SettingsFailure);
    EXPECT_EQ(store.Startup("rname"), std::nullopt);
}

}  // namespace
}  // namespace zindle
