/*
 * Keeps the session with the account server and hands out id tokens. Sign-up, sign-in and renewal
 * all end in openSession, which takes the tokens from the reply and stores the uid and refresh
 * token. idToken answers from memory while the token is fresh; otherwise callers queue up behind
 * one renewal, which may fall back to a sign-in with the kept account pair. Replies that arrive
 * after destruction are recognised by the expired life_ pointer.
 */
#include "cloud/HttpAccountService.h"

#include <nlohmann/json.hpp>

#include "cloud/CloudHttp.h"
#include "cloud/Login.h"
#include "engine/platform/Clock.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"

namespace {
// Renew a minute early, so a token never runs out between the check and the server reading it.
constexpr std::int64_t kRenewMarginMs = 60000;
}  // namespace

HttpAccountService::HttpAccountService(engine::HttpClient& http, std::string baseUrl,
                                       engine::CredentialStore& credentials, const engine::Clock& clock)
    : http_(http), base_(cloudhttp::trimBase(baseUrl)), credentials_(credentials), clock_(clock) {
    // Both values are needed, otherwise the run starts without a user. The id token stays empty
    // here, so the first idToken() call goes to the server.
    auto uid = credentials_.get(kUidKey);
    auto refresh = credentials_.get(kRefreshTokenKey);
    if (uid && refresh && !uid->empty() && !refresh->empty()) {
        user_ = AccountUser{*uid};
        refreshToken_ = *refresh;
    }
}

void HttpAccountService::createUser(const std::string& email, const std::string& password, Done done) {
    postCredentials("/v1/accounts/signUp", email, password, std::move(done));
}

void HttpAccountService::signIn(const std::string& email, const std::string& password, Done done) {
    postCredentials("/v1/accounts/signIn", email, password, std::move(done));
}

void HttpAccountService::postCredentials(const char* path, const std::string& email,
                                         const std::string& password, Done done) {
    nlohmann::json body = {{"email", email}, {"password", password}};
    auto call = cloudhttp::jsonCall(engine::HttpCall::Method::Post, base_ + path, body.dump());
    std::weak_ptr<int> life = life_;
    http_.send(std::move(call), [this, life, done = std::move(done)](const engine::HttpAnswer& answer) {
        AccountResult result;
        // Tested first, so that openSession never runs on a destroyed object. The caller still
        // gets an answer, Cancelled, whereas refresh() drops its callback in this case.
        if (life.expired()) {
            result.outcome = AccountResult::Outcome::Cancelled;
        } else if (answer.status == 200 && openSession(answer)) {
            result.outcome = AccountResult::Outcome::Success;
            result.user = *user_;
        } else {
            result.outcome = AccountResult::Outcome::Failed;
            result.error =
                answer.status == 200 ? "the reply carries no session" : cloudhttp::errorText(answer);
        }
        if (done) done(result);
    });
}

bool HttpAccountService::openSession(const engine::HttpAnswer& answer) {
    nlohmann::json doc = nlohmann::json::parse(answer.body, nullptr, false);
    if (!doc.is_object()) return false;
    // A missing field and one that is not a string both read as empty, so one test below rejects
    // either.
    auto text = [&](const char* name) -> std::string {
        auto it = doc.find(name);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string uid = text("uid");
    const std::string idToken = text("idToken");
    const std::string refreshToken = text("refreshToken");
    // Nothing has been changed up to here, so an incomplete reply leaves the current session as it
    // was.
    if (uid.empty() || idToken.empty() || refreshToken.empty()) return false;
    std::int64_t expiresIn = 3600;
    if (auto it = doc.find("expiresIn"); it != doc.end() && it->is_number_integer())
        expiresIn = it->get<std::int64_t>();
    user_ = AccountUser{uid};
    idToken_ = idToken;
    refreshToken_ = refreshToken;
    // For a lifetime of 3600 s the token counts as fresh for 3600000 - 60000 = 3540000 ms from
    // now.
    idTokenExpiresMs_ = clock_.nowMs() + expiresIn * 1000 - kRenewMarginMs;
    credentials_.set(kUidKey, uid);
    credentials_.set(kRefreshTokenKey, refreshToken);
    return true;
}

// The uid stays in the store. Without a refresh token beside it, the constructor does not restore
// a user from it.
void HttpAccountService::dropSession() {
    user_.reset();
    idToken_.clear();
    refreshToken_.clear();
    idTokenExpiresMs_ = 0;
    credentials_.remove(kRefreshTokenKey);
}

void HttpAccountService::refresh(std::function<void(bool ok)> done) {
    // In this case the callback runs before refresh() returns, so callers must have their state
    // ready first.
    if (refreshToken_.empty()) {
        if (done) done(false);
        return;
    }
    nlohmann::json body = {{"refreshToken", refreshToken_}};
    auto call =
        cloudhttp::jsonCall(engine::HttpCall::Method::Post, base_ + "/v1/accounts/refresh", body.dump());
    std::weak_ptr<int> life = life_;
    http_.send(std::move(call), [this, life, done = std::move(done)](const engine::HttpAnswer& answer) {
        if (life.expired()) return;
        // Only a 200 reply is parsed. After a failure other than 400 or 401 the session is kept,
        // and a later call can try again.
        bool ok = answer.status == 200 && openSession(answer);
        // Refused (not merely unreachable): the session is over for good.
        if (!ok && (answer.status == 400 || answer.status == 401)) {
            engine::Log::warning("cloud: the session has ended (" + cloudhttp::errorText(answer) + ")");
            dropSession();
        }
        if (done) done(ok);
    });
}

// The callback must be callable, since it is not tested for being empty. It may run at once or
// after one or two server calls, and gets no value when no usable token could be had.
void HttpAccountService::idToken(TokenDone done) {
    if (!idToken_.empty() && clock_.nowMs() < idTokenExpiresMs_) {
        done(idToken_);
        return;
    }
    // Queued before the renewal starts, because a renewal without a refresh token or a kept pair
    // answers the queue immediately and would miss this caller.
    waiting_.push_back(std::move(done));
    if (!renewing_) renewForWaiters();
}

void HttpAccountService::renewForWaiters() {
    renewing_ = true;
    std::weak_ptr<int> life = life_;
    refresh([this, life](bool ok) {
        if (life.expired()) return;
        // refresh() has already dropped a refused session, so a user still present means the
        // failure may pass. The waiters are then answered without a new sign-in.
        if (ok || user_) return answerWaiters();
        // No session any more: sign in again with the kept pair, when there is one.
        auto email = credentials_.get(Login::CacheKey_UserAccount);
        auto password = credentials_.get(Login::CacheKey_UserPassword);
        if (!email || !password) return answerWaiters();
        // The result is ignored because answerWaiters() judges by the token itself.
        signIn(*email, *password, [this, life](const AccountResult&) {
            if (!life.expired()) answerWaiters();
        });
    });
}

void HttpAccountService::answerWaiters() {
    renewing_ = false;
    // The list is emptied and the flag reset before the calls, since a callback may ask for a
    // token again. That request then joins a fresh list and can start its own renewal, and the
    // loop's vector does not change under it.
    std::vector<TokenDone> waiting;
    waiting.swap(waiting_);
    // Adds the margin back, so after a failed renewal the old token is still handed out until its
    // real expiry: with a 3600 s lifetime, up to 3600000 ms instead of 3540000.
    const bool valid = !idToken_.empty() && clock_.nowMs() < idTokenExpiresMs_ + kRenewMarginMs;
    for (auto& done : waiting) done(valid ? std::optional<std::string>(idToken_) : std::nullopt);
}
