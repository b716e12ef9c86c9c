#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AccountService;
class Database;
class GameAccountService;
namespace engine {
class CredentialStore;
class SettingsStore;
}  // namespace engine

/// Signs the player in to the account service without asking anything: the account is made from the
/// device, so the same machine always reaches the same account, also after a reinstall. The e-mail is
/// a keyed hash of the machine's id; the password is random, made once and kept in the credential
/// store (never derived from the device, so knowing the e-mail does not give the account away). Once
/// signed in, the cloud save opens and the account's user id becomes the player's uid.
///
/// Every step that touches the sign-in state, the stored pair, the cloud save or the player record
/// runs from the main loop's todo queue; no game feature waits for it.
class Login {
  public:
    static constexpr const char* CacheKey_UserAccount = "CacheKey_UserAccount";
    static constexpr const char* CacheKey_UserPassword = "CacheKey_UserPassword";

    struct Services {
        AccountService* account = nullptr;
        engine::CredentialStore* credentials = nullptr;
        /// The plain settings store: a pair an earlier install left there is moved out of it.
        engine::SettingsStore* settings = nullptr;
        GameAccountService* gameAccount = nullptr;
        Database* database = nullptr;
        /// The hosted platform's check that its services can be reached at all.
        std::function<void(std::function<void(bool available)>)> checkDependencies;
        /// The device's account e-mail; "" when the device cannot name one.
        std::function<std::string()> deviceEmail;
        /// A new random password.
        std::function<std::string()> newPassword;
        /// The player's uid is the account's (`UserDataCtrl::SetUid`, which saves with upload).
        std::function<void(const std::string& uid)> setUid;
        /// A floating tip (the binding's failure).
        std::function<void(const std::string& text)> showTip;
    };

    explicit Login(Services services);
    ~Login();
    Login(const Login&) = delete;
    Login& operator=(const Login&) = delete;

    /// Begins (or joins) a sign-in attempt; exactly one of the two runs later on the main thread,
    /// unless a newer `start` replaced the pair first.
    void start(std::function<void()> onsuccess, std::function<void()> onfailed);
    /// Binds the platform game account; only while signed in (the caller checks).
    void bindPlayAccount(std::function<void()> callBack);

    bool isLogin() const { return isLogin_; }
    /// Whether the platform game account reports a signed-in player (the settings panel's label).
    bool gameAccountSignedIn() const;
    bool dependenciesAvailable() const { return DependenciesAvailable_; }
    const std::optional<std::string>& email() const { return email_; }
    bool hasPassword() const { return password_.has_value(); }
    bool attemptPending() const { return static_cast<bool>(onSuccess_) || static_cast<bool>(onFailure_); }

    /// The process-wide instance (settings panel); set by the cloud wiring.
    static Login* current();
    static void setCurrent(Login* login);

  private:
    void readStoredPair();
    void moveLegacyPair();
    void continueSignedCheck();
    void createFromDevice();
    void signInWithPair();
    void reportSuccess(const std::string& uid);
    void reportFailure(const std::string& why);
    std::function<void()> guarded(std::function<void()> action);

    Services s_;
    bool isLogin_ = false;
    bool DependenciesAvailable_ = false;
    std::optional<std::string> email_;
    std::optional<std::string> password_;
    std::function<void()> onSuccess_;
    std::function<void()> onFailure_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
