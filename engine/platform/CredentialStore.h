#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Protected storage of small secrets by name (the account pair, a refresh token), kept apart from
/// the save so that a reinstall that wipes the game's data still finds them. Values are never
/// logged.
class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    /// False when the value could not be kept (the caller goes on with it in memory).
    virtual bool set(std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view key) = 0;
    /// Where the values are kept, for the one log line that says so ("the Secret Service", a path).
    virtual std::string where() const = 0;
};

/// Keeps the values in memory only; for tests.
class MemoryCredentialStore final : public CredentialStore {
  public:
    std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    std::string where() const override { return "memory"; }
    std::size_t size() const { return values_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

/// A JSON file readable and writable by its owner only (0600, in a 0700 folder). Written whole to a
/// temporary file and renamed over the old one, so a crash never leaves half a file.
class FileCredentialStore final : public CredentialStore {
  public:
    explicit FileCredentialStore(std::filesystem::path file);
    std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    std::string where() const override { return file_.string(); }

  private:
    void load();
    bool write() const;

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

/// The desktop keyring through libsecret.
class SecretServiceCredentialStore final : public CredentialStore {
  public:
    /// Whether a session bus is there and something on it serves the Secret Service right now
    /// (nothing is started for it, so the answer comes at once).
    static bool available();
    std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    std::string where() const override { return "the Secret Service (desktop keyring)"; }
};

/// Picks the keyring where a session bus offers it, else the private file under the user's
/// configuration folder, and logs the choice once.
class CredentialStores {
  public:
    struct Inputs {
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> home;
        bool trySecretService = true;
    };
    static Inputs fromEnvironment();
    /// $XDG_CONFIG_HOME/orchard-isles/credentials.json, else ~/.config/...; empty when neither is set.
    static std::filesystem::path fileFor(const Inputs& inputs);
    /// Never null: without a keyring or a home folder the values live in memory for this run.
    static std::unique_ptr<CredentialStore> open(const Inputs& inputs);
};

}  // namespace engine
