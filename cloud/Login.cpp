#include "cloud/Login.h"

#include "cloud/AccountService.h"
#include "cloud/Database.h"
#include "cloud/GameAccountService.h"
#include "config/Language.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "framework/MainLoop.h"

namespace {
Login*& currentLogin() {
    static Login* login = nullptr;
    return login;
}
}  // namespace

Login::Login(Services services) : s_(std::move(services)) {}

// Clears the pointer only if it is still this object, since another Login may have been made
// current meanwhile.
Login::~Login() {
    if (currentLogin() == this) currentLogin() = nullptr;
}

Login* Login::current() {
    return currentLogin();
}

void Login::setCurrent(Login* login) {
    currentLogin() = login;
}

std::function<void()> Login::guarded(std::function<void()> action) {
    std::weak_ptr<int> life = life_;
    return [life, action = std::move(action)] {
        if (!life.expired()) action();
    };
}

void Login::start(std::function<void()> onsuccess, std::function<void()> onfailed) {
    onSuccess_ = std::move(onsuccess);
    onFailure_ = std::move(onfailed);
    if (s_.gameAccount) s_.gameAccount->activate();
    // Moving comes before reading, so a pair found in the plain store already serves this attempt.
    moveLegacyPair();
    readStoredPair();
    // A check that succeeded is remembered for later starts; after a failed one the next start
    // asks again.
    if (DependenciesAvailable_) {
        continueSignedCheck();
        return;
    }
    if (!s_.checkDependencies) {
        reportFailure("no account service");
        return;
    }
    std::weak_ptr<int> life = life_;
    s_.checkDependencies([this, life](bool available) {
        if (life.expired()) return;
        if (!available) {
            reportFailure("the account service cannot be reached");
            return;
        }
        DependenciesAvailable_ = true;
        continueSignedCheck();
    });
}

void Login::moveLegacyPair() {
    if (!s_.settings || !s_.credentials) return;
    for (const char* key : {CacheKey_UserAccount, CacheKey_UserPassword}) {
        auto plain = s_.settings->getString(key);
        if (!plain) continue;
        // A value already in the protected store is the newer one; the plain copy only goes away.
        const bool kept = s_.credentials->get(key).has_value() || s_.credentials->set(key, *plain);
        // If the protected store refused the value, the plain copy stays and the next start tries
        // the move again.
        if (kept) s_.settings->remove(key);
    }
}

void Login::readStoredPair() {
    auto email = s_.credentials ? s_.credentials->get(CacheKey_UserAccount) : std::nullopt;
    auto password = s_.credentials ? s_.credentials->get(CacheKey_UserPassword) : std::nullopt;
    // Half a pair counts as none. A password alone is what an unfinished createFromDevice leaves
    // behind, and resetting both members leads continueSignedCheck back there.
    if (email && password) {
        email_ = email;
        password_ = password;
    } else {
        email_.reset();
        password_.reset();
    }
}

void Login::continueSignedCheck() {
    if (!s_.account) {
        reportFailure("no account service");
        return;
    }
    if (s_.account->currentUser() && email_ && password_) {
        reportSuccess(s_.account->currentUser()->uid);
        return;
    }
    MainLoop::addTodo(guarded([this] {
        if (email_ && password_)
            signInWithPair();
        else
            createFromDevice();
    }));
}

void Login::createFromDevice() {
    const std::string email = s_.deviceEmail ? s_.deviceEmail() : std::string();
    if (email.empty()) {
        reportFailure("the device has no identifier to make an account from");
        return;
    }
    // The password is kept before the account exists: should the reply be lost after the server made
    // the account, the next attempt still knows the password ("already", then sign in). The e-mail
    // joins it only on success, so an account that was never made is created again next time.
    std::optional<std::string> password =
        s_.credentials ? s_.credentials->get(CacheKey_UserPassword) : std::nullopt;
    if (!password) {
        password = s_.newPassword ? s_.newPassword() : std::string();
        if (s_.credentials) s_.credentials->set(CacheKey_UserPassword, *password);
    }
    // Set before the request, because both the "already" branch and reportSuccess read the pair
    // from these members.
    email_ = email;
    password_ = password;
    std::weak_ptr<int> life = life_;
    s_.account->createUser(*email_, *password_, [this, life](const AccountResult& result) {
        if (life.expired()) return;
        switch (result.outcome) {
            case AccountResult::Outcome::Cancelled:
                return reportFailure("cancelled");
            case AccountResult::Outcome::Failed:
                // An existing account is not a failure here: the same e-mail and password are
                // tried as a sign-in, and that result ends the attempt.
                if (result.error.find("already") != std::string::npos) {
                    MainLoop::addTodo(guarded([this] { signInWithPair(); }));
                    return;
                }
                return reportFailure(result.error);
            case AccountResult::Outcome::Success:
                return reportSuccess(result.user.uid);
        }
    });
}

void Login::signInWithPair() {
    if (!email_ || !password_) {
        reportFailure("no account pair");
        return;
    }
    std::weak_ptr<int> life = life_;
    s_.account->signIn(*email_, *password_, [this, life](const AccountResult& result) {
        if (life.expired()) return;
        if (result.outcome == AccountResult::Outcome::Success)
            reportSuccess(result.user.uid);
        else
            reportFailure(result.outcome == AccountResult::Outcome::Cancelled ? "cancelled" : result.error);
    });
}

void Login::reportSuccess(const std::string& uid) {
    MainLoop::addTodo(guarded([this, uid] {
        if (s_.credentials && email_ && password_) {
            s_.credentials->set(CacheKey_UserAccount, *email_);
            s_.credentials->set(CacheKey_UserPassword, *password_);
        }
        isLogin_ = true;
        const std::string accountUid =
            s_.account && s_.account->currentUser() ? s_.account->currentUser()->uid : uid;
        if (s_.database) s_.database->init(accountUid);
        if (s_.setUid) s_.setUid(accountUid);
        // The callbacks are moved out and cleared before the call, so onSuccess may itself call
        // start. Clearing them afterwards would wipe the pair that start had just set.
        auto onSuccess = std::move(onSuccess_);
        onSuccess_ = nullptr;
        onFailure_ = nullptr;
        if (onSuccess) onSuccess();
    }));
}

// The warning is logged at once, but the caller is told from the queue, so onFailure does not run
// inside start even when start fails immediately. The pair in memory stays as it is until the next
// start reads the store again.
void Login::reportFailure(const std::string& why) {
    engine::Log::warning("cloud: sign-in failed: " + why);
    MainLoop::addTodo(guarded([this] {
        auto onFailure = std::move(onFailure_);
        onSuccess_ = nullptr;
        onFailure_ = nullptr;
        if (onFailure) onFailure();
    }));
}

bool Login::gameAccountSignedIn() const {
    return s_.gameAccount && s_.gameAccount->isSignedIn();
}

void Login::bindPlayAccount(std::function<void()> callBack) {
    if (!s_.gameAccount) return;
    // Signs the present player out first, so the interactive sign-in starts without one.
    if (s_.gameAccount->isSignedIn()) s_.gameAccount->signOut();
    std::weak_ptr<int> life = life_;
    s_.gameAccount->signInInteractive([this, life, callBack = std::move(callBack)](bool signedIn) {
        if (life.expired()) return;
        if (signedIn) {
            MainLoop::addTodo(guarded([this, callBack] {
                if (s_.database)
                    s_.database->bindAccount(s_.gameAccount->currentPlayerId(),
                                             s_.gameAccount->playerToken());
                if (callBack) callBack();
            }));
        } else {
            MainLoop::addTodo(guarded([this] {
                if (s_.showTip)
                    s_.showTip(Config::Language::Get("tips_accountBindFailed") + "(" + "False" + ")");
            }));
        }
    });
}
