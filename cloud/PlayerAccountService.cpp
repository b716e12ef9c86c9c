/*
 * Signs a player in against the server and holds the resulting id and token in memory, where the
 * token alone decides isSignedIn. The interactive path asks for credentials through a hook and
 * passes each try to signIn, which posts them and stores the reply; fetchSaves then uses the
 * stored token. Replies that arrive after the service is destroyed are dropped through life_, and
 * their callbacks do not run.
 */
#include "cloud/PlayerAccountService.h"

#include <nlohmann/json.hpp>

#include "cloud/CloudHttp.h"
#include "engine/platform/HttpClient.h"

PlayerAccountService::PlayerAccountService(engine::HttpClient& http, std::string baseUrl)
    : http_(http), base_(cloudhttp::trimBase(baseUrl)) {}

// Forgets the player locally; no request is sent.
void PlayerAccountService::signOut() {
    playerId_.clear();
    playerToken_.clear();
}

void PlayerAccountService::signInInteractive(std::function<void(bool)> done) {
    if (!CloudHooks::promptPlayerAccount) {
        lastError_ = "no sign-in panel";
        done(false);
        return;
    }
    // Refused sends leave the panel open for another try; only signing in or giving up ends it.
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<int> life = life_;
    CloudHooks::promptPlayerAccount(
        [this, life, done, finished](const std::optional<PlayerCredentials>& typed,
                                     CloudHooks::Outcome outcome) {
            if (life.expired() || *finished) return;
            if (!typed) {
                *finished = true;
                lastError_ = "cancelled";
                done(false);
                return;
            }
            signIn(*typed, [this, life, done, finished, outcome](bool signedIn) {
                if (life.expired() || *finished) return;
                // The panel hears the result of every try, and signIn has set lastError_ by then.
                // After a refused password it gets false and the error and may send again; after a
                // good one it gets true and an empty error, and done(true) follows.
                if (outcome) outcome(signedIn, lastError_);
                if (signedIn) {
                    *finished = true;
                    done(true);
                }
            });
        });
}

void PlayerAccountService::signIn(const PlayerCredentials& credentials, std::function<void(bool)> done) {
    nlohmann::json body = {{"name", credentials.name}, {"password", credentials.password}};
    auto call = cloudhttp::jsonCall(
        engine::HttpCall::Method::Post,
        base_ + (credentials.create ? "/v1/players/signUp" : "/v1/players/signIn"), body.dump());
    std::weak_ptr<int> life = life_;
    http_.send(std::move(call), [this, life, done = std::move(done)](const engine::HttpAnswer& answer) {
        if (life.expired()) return;
        // Parsing without exceptions turns a broken body into a discarded value, which is_object
        // rejects. Each contains test precedes its operator[], which would otherwise insert the
        // missing key.
        nlohmann::json doc = nlohmann::json::parse(answer.body, nullptr, false);
        const bool ok = answer.status == 200 && doc.is_object() && doc.contains("playerId") &&
                        doc["playerId"].is_string() && doc.contains("playerToken") &&
                        doc["playerToken"].is_string();
        if (ok) {
            playerId_ = doc["playerId"].get<std::string>();
            playerToken_ = doc["playerToken"].get<std::string>();
            lastError_.clear();
        } else {
            // Only the error changes here; an id and token from an earlier sign-in stay.
            lastError_ = cloudhttp::errorText(answer);
        }
        if (done) done(ok);
    });
}

// Needs a signed-in player: without a token done gets "" before this returns and nothing is sent.
// A 200 with an empty body looks the same to the caller as a failure.
void PlayerAccountService::fetchSaves(std::function<void(const std::string&)> done) {
    if (playerToken_.empty()) {
        done("");
        return;
    }
    auto call = cloudhttp::jsonCall(engine::HttpCall::Method::Get, base_ + "/v1/players/saves", {});
    cloudhttp::addBearer(call, playerToken_);
    std::weak_ptr<int> life = life_;
    http_.send(std::move(call), [life, done = std::move(done)](const engine::HttpAnswer& answer) {
        if (life.expired()) return;
        done(answer.status == 200 ? answer.body : std::string());
    });
}
