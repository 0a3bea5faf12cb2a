/*
 * Reads and writes string values under a per-section key of HKEY_CURRENT_USER, converting between
 * the UTF-8 of the interface and the UTF-16 of the wide registry calls. Read opens the key for
 * querying only and falls back to the default on any failure, so it creates nothing. Save creates
 * the key when it is missing and turns each failing status into a SettingsFailure that names the
 * key, the path and the system's reason.
 */
#include "editor/settings/registry_settings_store.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/win32_handles.h"

namespace zindle {
namespace {

using platform::Narrow;
using platform::SystemReason;
using platform::Widen;

// The subkey of HKEY_CURRENT_USER that holds one section, UTF-8.
std::string SettingsKeyPath(const std::string& application, const std::string& section) {
    return "Software\\VB and VBA Program Settings\\" + application + "\\" + section;
}

}  // namespace

std::string RegistrySettingsStore::Read(const std::string& application, const std::string& section,
                                        const std::string& key, const std::string& defaultText) {
    platform::UniqueRegistryKey sectionKey;
    // A missing application or section key ends the read here with the default.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(SettingsKeyPath(application, section)).c_str(), 0, KEY_QUERY_VALUE,
                      sectionKey.put()) != ERROR_SUCCESS)
        return defaultText;

    std::wstring name = Widen(key);
    // The value may change size between the two calls; ask again until it fits.
    std::vector<BYTE> data(256);
    for (;;) {
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(data.size());
        LSTATUS status = RegQueryValueExW(sectionKey.get(), name.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA, size holds the byte count needed, so the buffer grows to it plus
            // one wide character and the query repeats.
            data.resize(size + sizeof(wchar_t));
            continue;
        }
        // Only a text value counts; anything else is as good as missing.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return defaultText;
        // The byte count becomes a count of two-byte characters: 6 bytes holding "42" and a
        // terminator give three characters, cut back to two below.
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        // The stored terminator (if any) is not part of the text.
        std::size_t end = text.find(L'\0');
        if (end != std::wstring::npos) text.resize(end);
        return Narrow(text);
    }
}

void RegistrySettingsStore::Save(const std::string& application, const std::string& section, const std::string& key,
                                 const std::string& text) {
    const std::string path = SettingsKeyPath(application, section);
    auto fail = [&](LSTATUS status) {
        throw SettingsFailure("Could not save the setting \"" + key + "\" under HKEY_CURRENT_USER\\" + path + ": " +
                              SystemReason(status));
    };

    platform::UniqueRegistryKey sectionKey;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, sectionKey.put(), nullptr);
    if (status != ERROR_SUCCESS) fail(status);

    std::wstring value = Widen(text);
    // The length includes the terminator, so "42" is stored as 6 bytes.
    status =
        RegSetValueExW(sectionKey.get(), Widen(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) fail(status);
}

}  // namespace zindle
