// Against the real registry (under Wine: the build tree's private prefix).
// Uses an application name of its own and removes it around each test.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/settings/registry_settings_store.h"
#include "editor/settings/startup_settings.h"
#include "platform/win32_handles.h"

namespace zindle {
namespace {

const char kApplication[] = "zindle registry test";
const wchar_t kApplicationKey[] = L"Software\\VB and VBA Program Settings\\zindle registry test";

class RegistrySettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kApplicationKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kApplicationKey); }

    // The raw value as another program would see it: type and UTF-16 text.
    static bool RawValue(const wchar_t* section, const wchar_t* name, DWORD& type, std::wstring& text) {
        std::wstring path = std::wstring(kApplicationKey) + L"\\" + section;
        wchar_t buffer[512] = {};
        DWORD size = sizeof(buffer);
        if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, &type, buffer, &size) != ERROR_SUCCESS)
            return false;
        text = buffer;
        return true;
    }

    static bool KeyExists(const std::wstring& path) {
        platform::UniqueRegistryKey key;
        return RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
    }

    RegistrySettingsStore store;
};

TEST_F(RegistrySettingsStoreTest, MissingKeyOrValueGivesTheDefault) {
    EXPECT_EQ(store.Read(kApplication, "Startup", "cnt", "1"), "1");
    EXPECT_FALSE(KeyExists(kApplicationKey)) << "reading must not create the key";

    store.Save(kApplication, "Startup", "rname", "a.cfg");
    EXPECT_EQ(store.Read(kApplication, "Startup", "cnt", "1"), "1");
}

TEST_F(RegistrySettingsStoreTest, SaveCreatesTheKeyAndStoresAStringValue) {
    // Text outside ASCII must survive both conversions.
    const std::string name = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae.cfg";
    store.Save(kApplication, "Startup", "rname", name);
    store.Save(kApplication, "Startup", "cnt", "");

    DWORD type = 0;
    std::wstring raw;
    ASSERT_TRUE(RawValue(L"Startup", L"rname", type, raw));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(raw, L"caf\u00e9 \u20ac \U0001F3AE.cfg");

    RegistrySettingsStore later;  // a new run
    EXPECT_EQ(later.Read(kApplication, "Startup", "rname", "x"), name);
    EXPECT_EQ(later.Read(kApplication, "Startup", "cnt", "1"), "");  // stored empty text is not "missing"

    store.Save(kApplication, "Startup", "rname", "b.cfg");  // overwrite
    EXPECT_EQ(later.Read(kApplication, "Startup", "rname", "x"), "b.cfg");
}

TEST_F(RegistrySettingsStoreTest, ReadsValuesWrittenByOtherPrograms) {
    std::wstring path = std::wstring(kApplicationKey) + L"\\Startup";
    platform::UniqueRegistryKey key;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr),
        ERROR_SUCCESS);
    // Without a terminator, and a value of a type that is not text.
    const wchar_t text[] = {L'4', L'2'};
    RegSetValueExW(key.get(), L"cnt", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    DWORD number = 7;
    RegSetValueExW(key.get(), L"cname", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    // Longer than any first guess of a buffer.
    std::wstring longText(3000, L'x');
    RegSetValueExW(key.get(), L"rname", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()),
                   static_cast<DWORD>((longText.size() + 1) * sizeof(wchar_t)));
    key.reset();

    EXPECT_EQ(store.Read(kApplication, "Startup", "cnt", "1"), "42");
    EXPECT_EQ(store.Read(kApplication, "Startup", "cname", "gresh"), "gresh");
    EXPECT_EQ(store.Read(kApplication, "Startup", "rname", ""), std::string(3000, 'x'));
}

TEST_F(RegistrySettingsStoreTest, AFailingSaveNamesTheKeyAndTheReason) {
    // A key name component longer than the registry allows cannot be created.
    const std::string section(300, 's');
    try {
        store.Save(kApplication, section, "cnt", "2");
        FAIL() << "no SettingsFailure";
    } catch (const SettingsFailure& failure) {
        std::string message = failure.what();
        EXPECT_NE(message.find("\"cnt\""), std::string::npos) << message;
        EXPECT_NE(message.find("VB and VBA Program Settings"), std::string::npos) << message;
        // Something after the colon: the system's reason.
        EXPECT_GT(message.size(), message.rfind(": ") + 2) << message;
    }
}

TEST_F(RegistrySettingsStoreTest, StartupSettingsRoundTrip) {
    // The real application name: the key is removed before and after.
    const wchar_t zindleKey[] = L"Software\\VB and VBA Program Settings\\zindle";
    RegDeleteTreeW(HKEY_CURRENT_USER, zindleKey);

    SaveStartupSettings(store, {true, "gresh", "1"});
    StartupSettings next = ReadStartupSettings(store);
    EXPECT_EQ(next.campaignNumber, "2");
    EXPECT_EQ(next.rememberedCampaignName, "gresh");
    EXPECT_EQ(next.rememberedRotationName, "greshall.cfg");

    DWORD type = 0;
    wchar_t buffer[64] = {};
    DWORD size = sizeof(buffer);
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\VB and VBA Program Settings\\zindle\\Startup", L"cnt",
                           RRF_RT_ANY, &type, buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"2");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    RegDeleteTreeW(HKEY_CURRENT_USER, zindleKey);
}

}  // namespace
}  // namespace zindle
