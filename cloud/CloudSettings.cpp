/*
 * Loads the cloud settings and checks the server address. A command-line address first updates the
 * store, then load reads everything back from there, so a new address and a remembered one pass
 * the same check.
 */
#include "cloud/CloudSettings.h"

#include "cloud/CloudHttp.h"
#include "engine/platform/SettingsStore.h"

CloudSettings CloudSettings::load(engine::SettingsStore& settings, const std::string* commandLineUrl) {
    if (commandLineUrl) {
        if (commandLineUrl->empty() || *commandLineUrl == "off")
            settings.remove(kServerUrlKey);
        else
            settings.setString(kServerUrlKey, cloudhttp::trimBase(*commandLineUrl));
    }
    CloudSettings out;
    out.serverUrl = cloudhttp::trimBase(settings.getString(kServerUrlKey, ""));
    std::string error;
    // A failing address is blanked in the result only, which means playing offline; the stored
    // text stays.
    if (!out.serverUrl.empty() && !validUrl(out.serverUrl, error)) out.serverUrl.clear();
    out.mailDomain = settings.getString(kMailDomainKey, kDefaultMailDomain);
    out.deviceKey = settings.getString(kDeviceKeyKey, kDefaultDeviceKey);
    return out;
}

bool CloudSettings::validUrl(const std::string& url, std::string& error) {
    const bool http = url.rfind("http://", 0) == 0;
    const bool https = url.rfind("https://", 0) == 0;
    if (!http && !https) {
        error = "the server address must start with http:// or https://";
        return false;
    }
    const std::string rest = url.substr(http ? 7 : 8);
    // With the scheme cut off, "host/api" passes, while "/api" has no host and "user@host"
    // contains an '@', so both fail.
    if (rest.empty() || rest.front() == '/' || rest.find_first_of(" ?#@") != std::string::npos) {
        error = "the server address needs a host and nothing after its path";
        return false;
    }
    return true;
}
