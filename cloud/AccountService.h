#pragma once

#include <functional>
#include <optional>
#include <string>

/// The signed-in account as the game sees it.
struct AccountUser {
    std::string uid;
};

/// How a create or sign-in ended. `error` is the service's own text on failure (the create path
/// looks for "already" in it).
struct AccountResult {
    enum class Outcome { Success, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string error;
    AccountUser user;
};

/// The hosted account service: e-mail and password accounts and the session they open. Completions
/// run on the main thread; each request completes exactly once.
class AccountService {
  public:
    using Done = std::function<void(const AccountResult&)>;
    using TokenDone = std::function<void(const std::optional<std::string>& idToken)>;

    virtual ~AccountService() = default;
    virtual void createUser(const std::string& email, const std::string& password, Done done) = 0;
    virtual void signIn(const std::string& email, const std::string& password, Done done) = 0;
    /// The user of the session kept from an earlier run or opened in this one.
    virtual std::optional<AccountUser> currentUser() const = 0;
    /// Renews the session's tokens; false when the session is gone (then there is no current user).
    virtual void refresh(std::function<void(bool ok)> done) = 0;
    /// A valid id token for the current user, renewing it first when it has run out; none when there
    /// is no session.
    virtual void idToken(TokenDone done) = 0;
};
