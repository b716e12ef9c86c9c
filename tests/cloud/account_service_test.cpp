/*
 * Tests the HTTP account service and the HTTP database against a scripted server. Requests go
 * through the fixture's scripted client, whose responder looks the path up in a table of routes
 * and records it in a list of calls. The services keep their session in the fixture's credential
 * store, so a test can build a second service on the same store to play the next run. Answers
 * arrive as frames are run, which is why the helpers start a request and then pump frames until
 * its callback has come.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CloudTestSupport.h"
#include "cloud/HttpAccountService.h"
#include "cloud/HttpRealtimeDatabase.h"
#include "cloud/Login.h"
#include "engine/platform/CredentialStore.h"

namespace {

using nlohmann::json;

// Body of a reply that opens or renews a session; expiresIn is in seconds, an hour unless a test
// says otherwise.
std::string session(const std::string& uid, const std::string& idToken, const std::string& refresh,
                    int expiresIn = 3600) {
    return json{{"uid", uid}, {"idToken", idToken}, {"refreshToken", refresh}, {"expiresIn", expiresIn}}
        .dump();
}

// Body of a refusal. The message is what the caller gets to see as the error, as the cases below
// check; the code is not part of it.
std::string errorBody(const std::string& code, const std::string& message) {
    return json{{"error", {{"code", code}, {"message", message}}}}.dump();
}

/// A scripted server: answers each route from a table the test fills.
class AccountServiceTest : public CloudTest {
  protected:
    void SetUp() override {
        CloudTest::SetUp();
        // The table is read when a request is answered, not when the responder is set, so a test
        // may change routes between requests.
        http.setResponder([this](const engine::HttpCall& call) -> std::optional<engine::HttpAnswer> {
            const std::string path = call.url.substr(std::string("http://s").size());
            calls.push_back(path);
            auto it = routes.find(path);
            // A path without a route gets a 404 and is still recorded, so a request a test did not
            // expect shows up as a failure and in the list of calls.
            if (it == routes.end())
                return engine::ScriptedHttpClient::reply(404, errorBody("NOT_FOUND", "no route"));
            return it->second;
        });
    }
    std::unique_ptr<HttpAccountService> service() {
        // The credentials belong to the fixture and outlive the service; that is what carries a
        // session from one service to the next.
        return std::make_unique<HttpAccountService>(http, "http://s/", credentials, services.clock);
    }
    AccountResult run(const std::function<void(AccountService::Done)>& request) {
        std::optional<AccountResult> result;
        request([&](const AccountResult& r) { result = r; });
        // Five frames are enough for a scripted answer, and the limit ends the wait if the
        // callback never comes.
        runUntil([&] { return result.has_value(); }, 5);
        return result.value_or(AccountResult{});
    }
    std::optional<std::string> tokenFrom(AccountService& account) {
        // The outer optional tells whether the callback has come, the inner one whether it brought
        // a token. Without it, an answer of "no token" would look like no answer yet and the wait
        // would run to its limit.
        std::optional<std::optional<std::string>> token;
        account.idToken([&](const std::optional<std::string>& t) { token = t; });
        runUntil([&] { return token.has_value(); }, 5);
        return token.value_or(std::nullopt);
    }

    engine::MemoryCredentialStore credentials;
    std::map<std::string, engine::HttpAnswer> routes;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(AccountServiceTest, OutcomesOfCreateAndSignIn) {
    struct Case {
        const char* name;
        engine::HttpAnswer answer;
        AccountResult::Outcome outcome;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"created", engine::ScriptedHttpClient::reply(200, session("u1", "t1", "r1")),
         AccountResult::Outcome::Success, ""},
        {"exists: the server's text reaches the caller",
         engine::ScriptedHttpClient::reply(409,
                                           errorBody("EMAIL_EXISTS", "the email address is already in use")),
         AccountResult::Outcome::Failed, "the email address is already in use"},
        {"rate limited", engine::ScriptedHttpClient::reply(429, errorBody("TOO_MANY_ATTEMPTS", "slow down")),
         AccountResult::Outcome::Failed, "slow down"},
        {"a 200 without tokens", engine::ScriptedHttpClient::reply(200, R"({"uid":"u1"})"),
         AccountResult::Outcome::Failed, "the reply carries no session"},
        {"a body that is no JSON", engine::ScriptedHttpClient::reply(502, "<html>"),
         AccountResult::Outcome::Failed, "HTTP 502"},
        {"server down", engine::ScriptedHttpClient::unreachable(), AccountResult::Outcome::Failed,
         "Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a refresh token behind; with the old store, the failing cases
        // would seem to have kept a session.
        credentials = engine::MemoryCredentialStore();
        routes = {{"/v1/accounts/signUp", c.answer}};
        auto account = service();
        AccountResult result =
            run([&](AccountService::Done done) { account->createUser("e@x", "pw", done); });
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(account->currentUser().has_value(), c.outcome == AccountResult::Outcome::Success);
        // Only a session the server opened is kept for the next run.
        EXPECT_EQ(credentials.get(HttpAccountService::kRefreshTokenKey).has_value(),
                  c.outcome == AccountResult::Outcome::Success);
    }
    ASSERT_FALSE(http.sent().empty());
    // This is the request of the last case, the server that is down: it is recorded as sent
    // although no answer came, and its body is the same as in the other cases.
    const auto& sent = http.sent().back();
    EXPECT_EQ(json::parse(sent.body), (json{{"email", "e@x"}, {"password", "pw"}}));
    EXPECT_EQ(sent.headers.front(),
              (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
}

TEST_F(AccountServiceTest, TheNextRunStartsWithTheKeptUserAndRenewsItsTokenOnFirstUse) {
    routes["/v1/accounts/signIn"] = engine::ScriptedHttpClient::reply(200, session("u1", "t1", "r1", 3600));
    {
        // The scope ends the first service before the next one is built, so just the stored
        // credentials are left of it.
        auto first = service();
        ASSERT_EQ(run([&](AccountService::Done done) { first->signIn("e@x", "pw", done); }).outcome,
                  AccountResult::Outcome::Success);
        // The sign-in's own token is used. There is no refresh route yet, so a needless renewal
        // would get a 404.
        EXPECT_EQ(tokenFrom(*first), "t1");
    }
    calls.clear();
    routes["/v1/accounts/refresh"] = engine::ScriptedHttpClient::reply(200, session("u1", "t2", "r2", 3600));
    // The store gives the new service the user's id and the refresh token but no usable id token,
    // so the first request for one has to renew.
    auto next = service();
    ASSERT_TRUE(next->currentUser());
    EXPECT_EQ(next->currentUser()->uid, "u1");
    EXPECT_TRUE(calls.empty()) << "knowing the user needs no request";
    // Two callers at once share one renewal.
    std::vector<std::optional<std::string>> tokens;
    // The second call comes before any frame has run, while the renewal started by the first is
    // still open; it has to wait for that answer and not send r1 again.
    next->idToken([&](const std::optional<std::string>& t) { tokens.push_back(t); });
    next->idToken([&](const std::optional<std::string>& t) { tokens.push_back(t); });
    runUntil([&] { return tokens.size() == 2; }, 5);
    EXPECT_EQ(tokens, (std::vector<std::optional<std::string>>{"t2", "t2"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"/v1/accounts/refresh"}));
    EXPECT_EQ(json::parse(http.sent().back().body), (json{{"refreshToken", "r1"}}));
    // The renewal brought a new refresh token, which must replace r1 in the store or the next run
    // would start with the old one.
    EXPECT_EQ(credentials.get(HttpAccountService::kRefreshTokenKey), "r2");
    // Valid for an hour less a minute's margin: no request until then.
    calls.clear();
    services.clock.advance(3500 * 1000);
    EXPECT_EQ(tokenFrom(*next), "t2");
    EXPECT_TRUE(calls.empty());
    // The limit is 3600 less 60, so 3540 s: at 3500 the token still served, and at 3560 it is past
    // it. The route answers t2 again, so the recorded call alone shows the renewal.
    services.clock.advance(60 * 1000);
    EXPECT_EQ(tokenFrom(*next), "t2");
    EXPECT_EQ(calls, (std::vector<std::string>{"/v1/accounts/refresh"}));
}

TEST_F(AccountServiceTest, AnEndedSessionSignsInAgainWithTheKeptPairOrGivesNoToken) {
    struct Case {
        const char* name;
        engine::HttpAnswer refresh;
        bool pairKept;
        std::optional<std::string> token;
        bool userAfter;
    };
    // A refusal ends the session, so the kept pair is tried, and without a pair the user is
    // dropped. An unreachable server proves nothing about the session, so the user stays.
    const std::vector<Case> cases = {
        {"refused: signs in again",
         engine::ScriptedHttpClient::reply(401, errorBody("TOKEN_EXPIRED", "expired")), true, "t9", true},
        {"refused, no pair: no token and no user",
         engine::ScriptedHttpClient::reply(401, errorBody("INVALID_TOKEN", "bad")), false, std::nullopt,
         false},
        {"unreachable: the user stays, no token now", engine::ScriptedHttpClient::unreachable(), true,
         std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        credentials = engine::MemoryCredentialStore();
        credentials.set(HttpAccountService::kUidKey, "u1");
        credentials.set(HttpAccountService::kRefreshTokenKey, "r-old");
        if (c.pairKept) {
            credentials.set(Login::CacheKey_UserAccount, "e@x");
            credentials.set(Login::CacheKey_UserPassword, "pw");
        }
        // The sign-in route works in all three cases. The last one has a pair too and still
        // expects no token, so a sign-in tried after a mere network failure would show as t9.
        routes = {{"/v1/accounts/refresh", c.refresh},
                  {"/v1/accounts/signIn", engine::ScriptedHttpClient::reply(200, session("u1", "t9", "r9"))}};
        auto account = service();
        EXPECT_EQ(tokenFrom(*account), c.token);
        EXPECT_EQ(account->currentUser().has_value(), c.userAfter);
    }
}

TEST_F(AccountServiceTest, DatabaseWritesCarryTheTokenAndPlainNodePaths) {
    credentials.set(HttpAccountService::kUidKey, "u1");
    credentials.set(HttpAccountService::kRefreshTokenKey, "r1");
    routes = {{"/v1/accounts/refresh", engine::ScriptedHttpClient::reply(200, session("u1", "t1", "r2"))},
              {"/v1/db/UserData/u1", engine::ScriptedHttpClient::reply(200, R"({"ok":true})")},
              {"/v1/db/AccountData/uid2pid/u1",
               engine::ScriptedHttpClient::reply(403, errorBody("FORBIDDEN", "not yours"))}};
    auto account = service();
    HttpRealtimeDatabase db(http, "http://s", *account);
    std::vector<DatabaseResult> results;
    // No id token is at hand yet, so both writes wait for the renewal before they can be sent with
    // their Authorization header.
    db.setRawJson("UserData/u1", R"({"v":1})", [&](const DatabaseResult& r) { results.push_back(r); });
    db.setString("AccountData/uid2pid/u1", "p\"1", [&](const DatabaseResult& r) { results.push_back(r); },
                 {{"X-Player-Token", "pt"}});
    runUntil([&] { return results.size() == 2; }, 5);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].error, "not yours");
    // The last request is the second write. Its text p"1 is sent as a JSON string, with the quote
    // escaped, and the extra header travels beside the token and does not replace it.
    const auto& put = http.sent().back();
    EXPECT_EQ(put.method, engine::HttpCall::Method::Put);
    EXPECT_EQ(put.body, R"("p\"1")");
    EXPECT_NE(std::find(put.headers.begin(), put.headers.end(),
                        std::pair<std::string, std::string>{"Authorization", "Bearer t1"}),
              put.headers.end());
    EXPECT_NE(std::find(put.headers.begin(), put.headers.end(),
                        std::pair<std::string, std::string>{"X-Player-Token", "pt"}),
              put.headers.end());
}

TEST_F(AccountServiceTest, NodePathsOutsideTheServersRulesAreRefusedBeforeSending) {
    struct Case {
        const char* path;
        bool valid;
    };
    // Each part between slashes must be non-empty and not a run of dots that would climb to
    // another node. A percent sign is refused because %2e is an encoded dot; seven parts are too
    // many.
    const std::vector<Case> cases = {
        {"UserData/u1", true},
        {"CountData/2026-12-24/u_1-x", true},
        {"AccountData/uid2pid/u1", true},
        {"UserData/../GameData/u2", false},
        {"UserData/.", false},
        {"UserData//u1", false},
        {"/UserData/u1", false},
        {"UserData/u1/", false},
        {"UserData/u 1", false},
        {"UserData/u%2e", false},
        {"", false},
        {"a/b/c/d/e/f/g", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpRealtimeDatabase::validPath(c.path), c.valid) << c.path;
    // A single part of 129 characters is too long, even though its characters are allowed.
    EXPECT_EQ(HttpRealtimeDatabase::validPath("UserData/" + std::string(129, 'a')), false);

    // A stored session and a working refresh route leave the bad path as the one reason for
    // sending nothing.
    credentials.set(HttpAccountService::kUidKey, "u1");
    credentials.set(HttpAccountService::kRefreshTokenKey, "r1");
    routes = {{"/v1/accounts/refresh", engine::ScriptedHttpClient::reply(200, session("u1", "t1", "r2"))}};
    auto account = service();
    HttpRealtimeDatabase db(http, "http://s", *account);
    std::optional<DatabaseResult> result;
    db.setRawJson("UserData/../x", "{}", [&](const DatabaseResult& r) { result = r; });
    // No frame has run, so the refusal must reach the callback before setRawJson returns.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "bad node path");
    // Not even the token renewal goes out, so the path is checked before a token is asked for.
    EXPECT_TRUE(http.sent().empty());
    EXPECT_EQ(HttpRealtimeDatabase::nodeUrl("http://s", "CountData/2026-12-24/u1"),
              "http://s/v1/db/CountData/2026-12-24/u1");
}
