#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cloud/AccountService.h"

namespace engine {
class Clock;
class CredentialStore;
class HttpClient;
struct HttpAnswer;
}  // namespace engine

/// The account service of the game's own server (`/v1/accounts/...`). The id token lives in memory
/// only; the refresh token and the uid are kept in the credential store, so the next run starts with
/// a current user and renews its token on first use. When the session cannot be renewed any more, it
/// signs in again with the account pair kept in the same store.
class HttpAccountService final : public AccountService {
  public:
    static constexpr const char* kRefreshTokenKey = "CloudRefreshToken";
    static constexpr const char* kUidKey = "CloudUid";

    HttpAccountService(engine::HttpClient& http, std::string baseUrl, engine::CredentialStore& credentials,
                       const engine::Clock& clock);

    void createUser(const std::string& email, const std::string& password, Done done) override;
    void signIn(const std::string& email, const std::string& password, Done done) override;
    std::optional<AccountUser> currentUser() const override { return user_; }
    void refresh(std::function<void(bool ok)> done) override;
    void idToken(TokenDone done) override;

  private:
    void postCredentials(const char* path, const std::string& email, const std::string& password, Done done);
    /// Takes the tokens of a 200 reply; false when the reply does not carry them.
    bool openSession(const engine::HttpAnswer& answer);
    void dropSession();
    void renewForWaiters();
    void answerWaiters();

    engine::HttpClient& http_;
    std::string base_;
    engine::CredentialStore& credentials_;
    const engine::Clock& clock_;
    std::optional<AccountUser> user_;
    std::string idToken_;
    std::string refreshToken_;
    std::int64_t idTokenExpiresMs_ = 0;
    bool renewing_ = false;
    std::vector<TokenDone> waiting_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
