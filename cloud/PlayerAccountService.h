#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/CloudHooks.h"
#include "cloud/GameAccountService.h"

namespace engine {
class HttpClient;
}

/// The desktop's game account: a player account (name and password) on the game's own server, kept
/// for this run only. Signing in asks the player through `CloudHooks::promptPlayerAccount`.
class PlayerAccountService final : public GameAccountService {
  public:
    PlayerAccountService(engine::HttpClient& http, std::string baseUrl);

    void activate() override {}
    bool isSignedIn() const override { return !playerToken_.empty(); }
    void signOut() override;
    void signInInteractive(std::function<void(bool signedIn)> done) override;
    std::string currentPlayerId() const override { return playerId_; }
    std::string playerToken() const override { return playerToken_; }

    /// Signs in (or creates) with typed credentials; the panel shows `lastError` on false.
    void signIn(const PlayerCredentials& credentials, std::function<void(bool signedIn)> done);
    const std::string& lastError() const { return lastError_; }

    /// The save records of every automatic account bound to this player (restoring on a new
    /// machine); `done` gets the reply's JSON text, "" on failure.
    void fetchSaves(std::function<void(const std::string& json)> done);

  private:
    engine::HttpClient& http_;
    std::string base_;
    std::string playerId_;
    std::string playerToken_;
    std::string lastError_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
