#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

/// The cloud's settings, kept in the settings store. The server address comes from `--cloud URL`
/// and is remembered; without one the game plays offline.
struct CloudSettings {
    static constexpr const char* kServerUrlKey = "CloudServerUrl";
    static constexpr const char* kMailDomainKey = "CloudMailDomain";
    static constexpr const char* kDeviceKeyKey = "CloudDeviceKey";
    /// The account e-mails' domain.
    static constexpr const char* kDefaultMailDomain = "players.orchard-isles.invalid";
    /// Keys the hash of the machine's id, so the e-mail cannot be matched against the id another
    /// program sees. Not a secret: it only makes the hash this game's own.
    static constexpr const char* kDefaultDeviceKey = "orchard-isles/device-account/v1";

    std::string serverUrl;  // "" = offline
    std::string mailDomain = kDefaultMailDomain;
    std::string deviceKey = kDefaultDeviceKey;

    /// Reads the settings; `commandLineUrl`, when given, replaces the stored address and is stored
    /// ("" or "off" forgets it).
    static CloudSettings load(engine::SettingsStore& settings, const std::string* commandLineUrl);
    /// A usable http:// or https:// address; `error` says what is wrong otherwise.
    static bool validUrl(const std::string& url, std::string& error);
};
