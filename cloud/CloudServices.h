#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cloud/CloudRestore.h"
#include "cloud/CloudSettings.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/HttpClient.h"

class Database;
class HttpAccountService;
class HttpRealtimeDatabase;
class Login;
class PlayerAccountService;
class SceneGameIndex;
namespace engine {
class Clock;
class SettingsStore;
}  // namespace engine

/// Everything the game's cloud needs for one run against one server: the HTTP client, the credential
/// store, the account and database clients, the sign-in and the cloud save. While it lives it is what
/// `Login::current`, `Database::current`, the statistics requests and the flagged saves reach; its
/// destruction takes all of that back.
class CloudServices {
  public:
    struct Options {
        CloudSettings settings;  // the server address must be set
        /// The machine's id; read from the system when none.
        std::optional<std::string> machineId;
        /// Defaults: libcurl, and the keyring or private file chosen for this user.
        std::unique_ptr<engine::HttpClient> http;
        std::unique_ptr<engine::CredentialStore> credentials;
    };

    CloudServices(Options options, engine::SettingsStore& settings, const engine::Clock& clock);
    ~CloudServices();
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;

    /// The services of the running game; null while it plays offline.
    static CloudServices* current();

    Login& login() { return *login_; }
    Database& database() { return *database_; }
    PlayerAccountService& playerAccount() { return *players_; }
    engine::HttpClient& http() { return *http_; }
    engine::CredentialStore& credentials() { return *credentials_; }
    const std::string& serverUrl() const { return options_.settings.serverUrl; }

    /// After the game account is bound: the cloud copy worth offering for a restore, if any (another
    /// install's save bound to the same player). Nothing is changed.
    void findRestoreOffer(std::function<void(const std::optional<CloudRestore::CloudCopy>&)> done);

  private:
    Options options_;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::CredentialStore> credentials_;
    std::unique_ptr<HttpAccountService> account_;
    std::unique_ptr<HttpRealtimeDatabase> realtime_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<PlayerAccountService> players_;
    std::unique_ptr<Login> login_;
};

/// The cloud's part of the boot: the usage counters start when the game record is loaded, the
/// sign-in after the boot. With no services (no server set) the game plays offline: the sign-in
/// reports failure at once, and the counters count locally.
void installCloudBootSteps(SceneGameIndex& index, CloudServices* services);
