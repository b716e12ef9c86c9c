/*
 * Drives the whole HTTP interface over real connections, once per storage back end. The fixture
 * opens the storage, starts a server on it and offers helpers that create accounts and players and
 * return their tokens. Tests then send requests and compare status and error code, and often look
 * into the storage directly to see that a refused request left nothing behind. Time moves only
 * when a test advances the server's clock, which makes token expiry and rate limits exact. Device
 * accounts and players have separate tokens, and binding one to the other needs both.
 */
#include <gtest/gtest.h>

#include "HttpTestServer.h"

namespace orchard_cloud::test {
namespace {

using nlohmann::json;
constexpr const char* kJson = "application/json";
const std::string kPassword = "correct-horse-battery-staple";

class HttpApiTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // The macro skips from within SetUp when no PostgreSQL is configured, so start() is not
        // reached and the test body does not run.
        ORCHARD_OPEN_BACKEND_OR_SKIP(storage_, GetParam(), dir_);
        start(HttpTestServer::testSettings());
    }

    void start(ServerSettings settings) {
        // The old server is shut down before a new one opens on the same storage. Stored data
        // survives, but the new server has its own random key, clock and attempt budgets, so
        // tokens issued earlier no longer verify. Tests that need other settings therefore call
        // this before they sign up.
        server_.reset();
        server_ = std::make_unique<HttpTestServer>(*storage_, std::move(settings));
    }

    httplib::Result post(const std::string& path, const json& body, const httplib::Headers& headers = {}) {
        // Each call uses a new client and sends valid JSON with the JSON content type. Tests of
        // broken bodies or other types have to call the client directly.
        return server_->client().Post(path.c_str(), headers, body.dump(), kJson);
    }

    Session signUp(const std::string& email) {
        auto result = post("/v1/accounts/signUp", {{"email", email}, {"password", kPassword}});
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no reply");
        auto body = json::parse(result->body);
        return {body["uid"], body["idToken"], body["refreshToken"]};
    }

    // The address is unique, so repeated runs against a lasting database do not meet an account
    // from an earlier one.
    Session newAccount() { return signUp(uniqueName("device") + "@orchard.test"); }

    std::pair<std::string, std::string> newPlayer() {
        // The first value returned is the player's id, the second the player token.
        auto result = post("/v1/players/signUp", {{"name", uniqueName("pl")}, {"password", "player-pass"}});
        EXPECT_TRUE(result && result->status == 200);
        auto body = json::parse(result->body);
        return {body["playerId"], body["playerToken"]};
    }

    /// The server still answers after whatever the test sent.
    void expectServing() {
        // This route is asked without a token, so the answer does not depend on any account of the
        // test.
        auto result = server_->client().Get("/bjTm");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
    }

    // Members are destroyed from the bottom up: the server stops first, then the storage closes,
    // and the directory with its database file goes last. Reordering them would leave a running
    // server with a dead storage.
    TempDir dir_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<HttpTestServer> server_;
};

TEST_P(HttpApiTest, DeviceAccountCreateSignInAndAlreadyInUse) {
    std::string email = uniqueName("dev") + "@orchard.test";
    Session created = signUp(email);
    EXPECT_EQ(created.uid.size(), 32u);

    // Even the right password does not turn a repeated sign-up into a sign-in; the client has to
    // see the conflict and call signIn itself.
    auto again = post("/v1/accounts/signUp", {{"email", email}, {"password", kPassword}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409);
    EXPECT_EQ(errorCode(again), "EMAIL_EXISTS");
    EXPECT_NE(json::parse(again->body)["error"]["message"].get<std::string>().find("already"),
              std::string::npos);

    auto signedIn = post("/v1/accounts/signIn", {{"email", email}, {"password", kPassword}});
    ASSERT_TRUE(signedIn);
    ASSERT_EQ(signedIn->status, 200);
    auto body = json::parse(signedIn->body);
    EXPECT_EQ(body["uid"], created.uid);
    // The lifetime is in seconds; the expiry test moves the clock by the same span in
    // milliseconds.
    EXPECT_EQ(body["expiresIn"], 3600);

    auto wrong = post("/v1/accounts/signIn", {{"email", email}, {"password", kPassword + "x"}});
    EXPECT_EQ(wrong->status, 401);
    EXPECT_EQ(errorCode(wrong), "INVALID_LOGIN");
    // An unknown address gets the same status and code as a wrong password, so the reply does not
    // tell which addresses are registered.
    auto unknown = post("/v1/accounts/signIn", {{"email", "nobody-" + email}, {"password", kPassword}});
    EXPECT_EQ(unknown->status, 401);
    EXPECT_EQ(errorCode(unknown), "INVALID_LOGIN");
}

TEST_P(HttpApiTest, AccountRequestsWithBadFieldsAreRefused) {
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        std::string contentType;
        int status;
        std::string code;
    };
    const std::string longPassword(257, 'p');
    // Each row spoils one thing and keeps the rest valid, so the expected code names the actual
    // cause. An array is well-formed JSON but still counts as BAD_JSON, because these routes need
    // an object. A body of the wrong type is refused with 415 and not parsed as JSON.
    const Case cases[] = {
        {"no at sign", "/v1/accounts/signUp", R"({"email":"nobody","password":"0123456789abcdef"})", kJson,
         400, "INVALID_EMAIL"},
        {"two at signs", "/v1/accounts/signUp", R"({"email":"a@b@c","password":"0123456789abcdef"})", kJson,
         400, "INVALID_EMAIL"},
        {"short password", "/v1/accounts/signUp", R"({"email":"a@b.c","password":"short"})", kJson, 400,
         "INVALID_PASSWORD"},
        {"long password", "/v1/accounts/signUp", R"({"email":"a@b.c","password":")" + longPassword + "\"}",
         kJson, 400, "INVALID_PASSWORD"},
        {"number for email", "/v1/accounts/signUp", R"({"email":5,"password":"0123456789abcdef"})", kJson,
         400, "INVALID_EMAIL"},
        {"array body", "/v1/accounts/signUp", "[]", kJson, 400, "BAD_JSON"},
        {"malformed", "/v1/accounts/signIn", R"({"email":)", kJson, 400, "BAD_JSON"},
        {"form body", "/v1/accounts/signIn", "email=a%40b.c&password=x", "application/x-www-form-urlencoded",
         415, "UNSUPPORTED_MEDIA_TYPE"},
        {"no refresh token", "/v1/accounts/refresh", "{}", kJson, 400, "BAD_FIELD"},
        {"bad refresh token", "/v1/accounts/refresh", R"({"refreshToken":"o1.x.y"})", kJson, 401,
         "INVALID_TOKEN"},
        {"short player name", "/v1/players/signUp", R"({"name":"ab","password":"12345678"})", kJson, 400,
         "INVALID_NAME"},
        {"odd player name", "/v1/players/signUp", R"({"name":"a/b/c","password":"12345678"})", kJson, 400,
         "INVALID_NAME"},
        {"short player password", "/v1/players/signUp", R"({"name":"abc","password":"1234567"})", kJson, 400,
         "INVALID_PASSWORD"},
    };
    for (const Case& c : cases) {
        // The body goes out as raw text, since post() could not send malformed JSON or another
        // content type.
        auto result = server_->client().Post(c.path.c_str(), c.body, c.contentType.c_str());
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, c.status) << c.name;
        EXPECT_EQ(errorCode(result), c.code) << c.name;
    }
    // These are the logins used in the rows whose email or name is valid and whose password is
    // not. They are fixed and not unique, so the check holds only as long as no test creates them.
    EXPECT_FALSE(storage_->findByLogin(CredentialKind::Account, "a@b.c").has_value());
    EXPECT_FALSE(storage_->findByLogin(CredentialKind::Player, "abc").has_value());
    expectServing();
}

TEST_P(HttpApiTest, NodesRoundTripAndAbsentReadsAsNull) {
    Session me = newAccount();
    auto client = server_->client();
    std::string path = "/v1/db/UserData/" + me.uid;
    auto before = client.Get(path.c_str(), bearer(me.idToken));
    ASSERT_TRUE(before);
    // A node that was not written yet is no error: the reply is 200 with the JSON value null.
    EXPECT_EQ(before->status, 200);
    EXPECT_EQ(before->body, "null");

    // The uid inside the record differs from the one in the path, and the write is still accepted:
    // access goes by the path, not by the content.
    const std::string record = R"({"uid":"x","coin":120,"name":"果园"})";
    auto put = client.Put(path.c_str(), bearer(me.idToken), record, kJson);
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    EXPECT_EQ(json::parse(put->body), json({{"ok", true}}));
    // Compared as text, so key order, spacing and the non-ASCII name must come back exactly as
    // they were sent.
    EXPECT_EQ(client.Get(path.c_str(), bearer(me.idToken))->body, record);

    std::string count = "/v1/db/CountData/2026-12-24/" + me.uid;
    EXPECT_EQ(client.Put(count.c_str(), bearer(me.idToken), R"({"regNow":1})", kJson)->status, 200);
    // Read past the HTTP layer: the storage key is the request path without /v1/db/.
    EXPECT_EQ(storage_->getNode("CountData/2026-12-24/" + me.uid),
              std::optional<std::string>(R"({"regNow":1})"));

    // A body of exactly the limit is accepted.
    std::string atLimit = "\"" + std::string(256 * 1024 - 2, 'a') + "\"";
    // 262,142 letters and two quotes make 262,144 bytes, which is 256 KiB. The oversized row in
    // the next test has two bytes more and gets 413.
    EXPECT_EQ(client.Put(path.c_str(), bearer(me.idToken), atLimit, kJson)->status, 200);
}

TEST_P(HttpApiTest, BadDatabaseRequestsAreRefusedAndStoreNothing) {
    Session me = newAccount();
    // A real second account, so the 403 rows fail on ownership and not because the uid is unknown.
    Session other = newAccount();
    // Its tokens are well formed but signed with a key other than the server's.
    TokenSigner foreign(TokenSigner::Key{});
    const std::string own = "UserData/" + me.uid;
    const std::string valid = R"({"coin":1})";
    // Selects the Authorization header of a row; the switch in the loop below builds it.
    enum class Token { None, Own, Garbage, ForeignKey, Refresh, NotBearer };
    struct Case {
        const char* name;
        std::string method;
        std::string target;      // as sent on the wire
        std::string storedPath;  // where a wrongly accepted write would land
        Token token;
        std::string body;
        std::string contentType;
        int status;
        std::string code;
    };
    // The rows go from body to path to token to permission. A row that tests one stage is valid in
    // the others, so the code shows which stage refused it: 400 for body or path, 401 for the
    // token, 403 for a valid user on the wrong node. Paths with dots or slashes are refused in
    // plain and in percent-encoded form, not resolved. Owning UserData/uid gives no right to its
    // parent or to a child such as coin.
    const Case cases[] = {
        {"malformed json", "PUT", "/v1/db/" + own, own, Token::Own, R"({"coin":)", kJson, 400, "BAD_JSON"},
        {"two values", "PUT", "/v1/db/" + own, own, Token::Own, R"({"a":1} {"b":2})", kJson, 400, "BAD_JSON"},
        {"empty body", "PUT", "/v1/db/" + own, own, Token::Own, "", kJson, 400, "BAD_JSON"},
        {"bad utf-8", "PUT", "/v1/db/" + own, own, Token::Own, "\"\xC3\x28\"", kJson, 400, "BAD_JSON"},
        {"too deep", "PUT", "/v1/db/" + own, own, Token::Own, std::string(1000, '[') + std::string(1000, ']'),
         kJson, 400, "BAD_JSON"},
        {"oversized", "PUT", "/v1/db/" + own, own, Token::Own, "\"" + std::string(256 * 1024, 'a') + "\"",
         kJson, 413, "TOO_LARGE"},
        {"text body", "PUT", "/v1/db/" + own, own, Token::Own, valid, "text/plain", 415,
         "UNSUPPORTED_MEDIA_TYPE"},
        {"dot dot", "PUT", "/v1/db/UserData/" + me.uid + "/../" + other.uid, "UserData/" + other.uid,
         Token::Own, valid, kJson, 400, "BAD_PATH"},
        {"leading dot dot", "PUT", "/v1/db/../UserData/" + me.uid, own, Token::Own, valid, kJson, 400,
         "BAD_PATH"},
        {"encoded dots", "PUT", "/v1/db/UserData/%2e%2e/" + other.uid, "UserData/" + other.uid, Token::Own,
         valid, kJson, 400, "BAD_PATH"},
        {"encoded slash", "PUT", "/v1/db/UserData%2F" + me.uid, own, Token::Own, valid, kJson, 400,
         "BAD_PATH"},
        {"upper encoded dots", "GET", "/v1/db/%2E%2E/%2E%2E/etc", own, Token::Own, "", "", 400, "BAD_PATH"},
        {"empty segment", "PUT", "/v1/db/UserData//" + me.uid, own, Token::Own, valid, kJson, 400,
         "BAD_PATH"},
        {"trailing slash", "PUT", "/v1/db/UserData/" + me.uid + "/", own, Token::Own, valid, kJson, 400,
         "BAD_PATH"},
        {"empty path", "PUT", "/v1/db/", own, Token::Own, valid, kJson, 400, "BAD_PATH"},
        {"nul byte", "PUT", "/v1/db/UserData/" + me.uid + "%00x", own, Token::Own, valid, kJson, 400,
         "BAD_PATH"},
        {"seven segments", "PUT", "/v1/db/a/b/c/d/e/f/" + me.uid, own, Token::Own, valid, kJson, 400,
         "BAD_PATH"},
        {"no token", "PUT", "/v1/db/" + own, own, Token::None, valid, kJson, 401, "UNAUTHENTICATED"},
        {"basic auth", "PUT", "/v1/db/" + own, own, Token::NotBearer, valid, kJson, 401, "UNAUTHENTICATED"},
        {"garbage token", "PUT", "/v1/db/" + own, own, Token::Garbage, valid, kJson, 401, "INVALID_TOKEN"},
        {"foreign key", "PUT", "/v1/db/" + own, own, Token::ForeignKey, valid, kJson, 401, "INVALID_TOKEN"},
        {"refresh token", "PUT", "/v1/db/" + own, own, Token::Refresh, valid, kJson, 401, "INVALID_TOKEN"},
        {"read garbage token", "GET", "/v1/db/" + own, own, Token::Garbage, "", "", 401, "INVALID_TOKEN"},
        {"other uid write", "PUT", "/v1/db/UserData/" + other.uid, "UserData/" + other.uid, Token::Own, valid,
         kJson, 403, "FORBIDDEN"},
        {"other uid read", "GET", "/v1/db/GameData/" + other.uid, "GameData/" + other.uid, Token::Own, "", "",
         403, "FORBIDDEN"},
        {"other uid counters", "PUT", "/v1/db/CountData/2026-12-24/" + other.uid,
         "CountData/2026-12-24/" + other.uid, Token::Own, valid, kJson, 403, "FORBIDDEN"},
        {"unknown record", "PUT", "/v1/db/Secrets/" + me.uid, "Secrets/" + me.uid, Token::Own, valid, kJson,
         403, "FORBIDDEN"},
        {"root node", "PUT", "/v1/db/UserData", "UserData", Token::Own, valid, kJson, 403, "FORBIDDEN"},
        {"child node", "PUT", "/v1/db/UserData/" + me.uid + "/coin", "UserData/" + me.uid + "/coin",
         Token::Own, "5", kJson, 403, "FORBIDDEN"},
        {"other uid binding", "PUT", "/v1/db/AccountData/uid2pid/" + other.uid,
         "AccountData/uid2pid/" + other.uid, Token::Own, "\"p\"", kJson, 403, "FORBIDDEN"},
        {"binding without player token", "PUT", "/v1/db/AccountData/uid2pid/" + me.uid,
         "AccountData/uid2pid/" + me.uid, Token::Own, "\"p\"", kJson, 403, "FORBIDDEN"},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        switch (c.token) {
            case Token::None:
                break;
            case Token::Own:
                headers = bearer(me.idToken);
                break;
            case Token::Garbage:
                headers = bearer("o1.garbage.token");
                break;
            case Token::ForeignKey:
                // The uid is right and the expiry lies 60 seconds ahead on the server's clock, so
                // the signature is the only thing left to refuse.
                headers = bearer(foreign.sign({TokenKind::Id, me.uid, server_->clock().nowMs() + 60'000}));
                break;
            case Token::Refresh:
                // This token is genuine and belongs to the same user; only its kind is wrong for
                // database access.
                headers = bearer(me.refreshToken);
                break;
            case Token::NotBearer:
                // Another scheme counts as having no token, hence UNAUTHENTICATED and not
                // INVALID_TOKEN.
                headers = {{"Authorization", "Basic dXNlcjpwYXNz"}};
                break;
        }
        auto client = server_->client();
        // The client does not encode paths, so sequences such as %2e%2e and // reach the server as
        // written in the row.
        auto result = c.method == "PUT" ? client.Put(c.target.c_str(), headers, c.body, c.contentType.c_str())
                                        : client.Get(c.target.c_str(), headers);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, c.status) << c.name;
        EXPECT_EQ(errorCode(result), c.code) << c.name << ": " << result->body.substr(0, 200);
        // Asks the storage itself, so a write that was refused in the reply but carried out anyway
        // would still be caught.
        EXPECT_FALSE(storage_->getNode(c.storedPath).has_value()) << c.name << " stored something";
        // Checked after each row, so a request that brings the server down is reported right where
        // it happened.
        expectServing();
    }
}

TEST_P(HttpApiTest, ExpiredIdTokenIsRefusedUntilRefreshed) {
    Session me = newAccount();
    std::string path = "/v1/db/GameData/" + me.uid;
    // 3,599,999 ms after sign-up is the last millisecond in which the token holds. One more makes
    // exactly an hour, and the token is refused: the expiry time itself is already too late.
    server_->clock().advance(3600 * 1000 - 1);
    EXPECT_EQ(server_->client().Put(path.c_str(), bearer(me.idToken), "{}", kJson)->status, 200);

    server_->clock().advance(1);
    auto expired = server_->client().Put(path.c_str(), bearer(me.idToken), R"({"late":true})", kJson);
    EXPECT_EQ(expired->status, 401);
    EXPECT_EQ(errorCode(expired), "TOKEN_EXPIRED");
    // The refused write must not have replaced the earlier value.
    EXPECT_EQ(storage_->getNode("GameData/" + me.uid), std::optional<std::string>("{}"));

    // The refresh request carries no id token, so it works after that one has expired.
    auto refreshed = post("/v1/accounts/refresh", {{"refreshToken", me.refreshToken}});
    ASSERT_EQ(refreshed->status, 200);
    auto body = json::parse(refreshed->body);
    EXPECT_EQ(body["uid"], me.uid);
    EXPECT_EQ(server_->client().Put(path.c_str(), bearer(body["idToken"]), R"({"late":true})", kJson)->status,
              200);

    // The refresh token itself runs out after 30 days.
    server_->clock().advance(30LL * 24 * 3600 * 1000);
    // The clock now stands 30 days and one hour after sign-up, so this is past the limit and not a
    // test of its exact edge.
    auto stale = post("/v1/accounts/refresh", {{"refreshToken", me.refreshToken}});
    EXPECT_EQ(stale->status, 401);
    EXPECT_EQ(errorCode(stale), "TOKEN_EXPIRED");
}

TEST_P(HttpApiTest, SignInIsRateLimitedPerAccountAndPerAddress) {
    ServerSettings settings = HttpTestServer::testSettings();
    // Each limit is a burst and the milliseconds until one attempt comes back: three at once per
    // account, then one a minute.
    settings.signInPerAccount = {3, 60'000};
    settings.signInPerAddress = {8, 60'000};
    // Signing up has to wait until after this restart, which replaces the key and the budgets.
    start(settings);
    std::string email = uniqueName("limited") + "@orchard.test";
    Session me = signUp(email);  // 1 of the address's 8

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            post("/v1/accounts/signIn", {{"email", email}, {"password", "wrong-password-here"}})->status,
            401);
    // The fourth attempt within the same minute. The account's budget is checked before the
    // password can help, so guessing cannot go on until a right answer shows.
    auto limited = post("/v1/accounts/signIn", {{"email", email}, {"password", kPassword}});
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429) << "even the right password waits";
    EXPECT_EQ(errorCode(limited), "TOO_MANY_ATTEMPTS");
    // The header is in seconds: nothing has been refilled since the clock stands still, so the
    // full 60,000 ms remain and give 60.
    EXPECT_EQ(limited->get_header_value("Retry-After"), "60");

    // One minute gives one attempt back to the account and one to the address, just enough for the
    // sign-in below.
    server_->clock().advance(60'000);
    auto after = post("/v1/accounts/signIn", {{"email", email}, {"password", kPassword}});
    EXPECT_EQ(after->status, 200);
    EXPECT_EQ(json::parse(after->body)["uid"], me.uid);

    // The address has 3 of its 8 attempts left (a sign-up, five sign-ins, one refilled): use them up.
    for (int i = 0; i < 3; ++i)
        post("/v1/accounts/signIn", {{"email", uniqueName("x") + "@orchard.test"}, {"password", kPassword}});
    // The email is new, so its account budget is untouched and only the address can be the cause.
    // The message has to name it, because both limits are refused with 429.
    auto byAddress =
        post("/v1/accounts/signIn", {{"email", uniqueName("y") + "@orchard.test"}, {"password", kPassword}});
    EXPECT_EQ(byAddress->status, 429);
    EXPECT_NE(json::parse(byAddress->body)["error"]["message"].get<std::string>().find("address"),
              std::string::npos);
    // Sign-ups draw on the same address budget as sign-ins.
    auto newAccountToo =
        post("/v1/accounts/signUp", {{"email", uniqueName("z") + "@orchard.test"}, {"password", kPassword}});
    EXPECT_EQ(newAccountToo->status, 429);
    expectServing();
}

TEST_P(HttpApiTest, ForwardedAddressCountsOnlyBehindTheTrustedProxy) {
    struct Case {
        const char* name;
        std::optional<std::string> trustedProxy;
        bool separateBudgets;
    };
    const Case cases[] = {
        {"no proxy configured: the header is ignored", std::nullopt, false},
        {"another proxy address: the header is ignored", std::string("127.0.0.2"), false},
        {"from the trusted proxy: each player has a budget", std::string("127.0.0.1"), true},
    };
    for (const Case& c : cases) {
        ServerSettings settings = HttpTestServer::testSettings();
        // Two attempts per address and ten minutes for a refill; the clock is not moved, so
        // nothing comes back during a case.
        settings.signInPerAddress = {2, 600'000};
        settings.trustedProxy = c.trustedProxy;
        // A new server per case starts with full budgets; otherwise the attempts of the previous
        // case would count here.
        start(settings);
        // A new email each time keeps the account limit out of play. As none of them exists, 401
        // means the attempt was let through and 429 that the address was limited.
        auto attempt = [&](const std::string& forwardedFor) {
            httplib::Headers headers{{"X-Forwarded-For", forwardedFor}};
            return post("/v1/accounts/signIn",
                        {{"email", uniqueName("f") + "@orchard.test"}, {"password", kPassword}}, headers)
                ->status;
        };
        EXPECT_EQ(attempt("10.0.0.1"), 401) << c.name;
        EXPECT_EQ(attempt("10.0.0.1"), 401) << c.name;
        EXPECT_EQ(attempt("10.0.0.1"), 429) << c.name;
        EXPECT_EQ(attempt("198.51.100.7, 10.0.0.2"), c.separateBudgets ? 401 : 429)
            << c.name << ": the last hop names the client";
    }
}

TEST_P(HttpApiTest, BindingNeedsThePlayersOwnTokenAndRestoreListsItsSaves) {
    Session me = newAccount();
    auto [playerId, playerToken] = newPlayer();
    auto [otherPlayerId, otherPlayerToken] = newPlayer();
    std::string bindPath = "/v1/db/AccountData/uid2pid/" + me.uid;
    auto client = server_->client();
    // Binding takes two proofs: the account's id token in Authorization and the player's token in
    // a header of its own.
    auto withPlayer = [&](const std::string& token) {
        auto headers = bearer(me.idToken);
        headers.emplace("X-Player-Token", token);
        return headers;
    };
    struct Case {
        const char* name;
        std::string playerToken;
        std::string body;
    };
    // The body must be a JSON string with the very id the player token was issued for. The first
    // row has a valid token and a real id, but they belong to different players.
    const Case refused[] = {
        {"someone else's id", playerToken, "\"" + otherPlayerId + "\""},
        {"not a string", playerToken, "{\"id\":\"" + playerId + "\"}"},
        {"id token as player token", me.idToken, "\"" + playerId + "\""},
        {"garbage player token", "o1.x.y", "\"" + playerId + "\""},
    };
    for (const Case& c : refused) {
        auto result = client.Put(bindPath.c_str(), withPlayer(c.playerToken), c.body, kJson);
        EXPECT_EQ(result->status, 403) << c.name;
        // Both players are checked after each attempt, since a wrong binding could land on the id
        // in the body or on the one in the token.
        EXPECT_TRUE(storage_->uidsOfPlayer(playerId).empty()) << c.name;
        EXPECT_TRUE(storage_->uidsOfPlayer(otherPlayerId).empty()) << c.name;
    }
    ASSERT_EQ(client.Put(bindPath.c_str(), withPlayer(playerToken), "\"" + playerId + "\"", kJson)->status,
              200);
    // Reading the binding back needs the account's token only.
    EXPECT_EQ(client.Get(bindPath.c_str(), bearer(me.idToken))->body, "\"" + playerId + "\"");

    // TaskData is left unwritten, so the list below must show it as null and not drop the key.
    client.Put(("/v1/db/UserData/" + me.uid).c_str(), bearer(me.idToken), R"({"lv":7})", kJson);
    client.Put(("/v1/db/GameData/" + me.uid).c_str(), bearer(me.idToken), R"({"coin":99})", kJson);

    // Here the player token itself is the bearer token, and the uids come from the binding, so a
    // player can find the saves of an account without holding its id token.
    auto saves = client.Get("/v1/players/saves", bearer(playerToken));
    ASSERT_EQ(saves->status, 200);
    auto list = json::parse(saves->body)["saves"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["uid"], me.uid);
    EXPECT_EQ(list[0]["UserData"], json({{"lv", 7}}));
    EXPECT_EQ(list[0]["GameData"], json({{"coin", 99}}));
    EXPECT_TRUE(list[0]["TaskData"].is_null());
    // A player with no bound account gets an empty list and not an error.
    EXPECT_TRUE(
        json::parse(client.Get("/v1/players/saves", bearer(otherPlayerToken))->body)["saves"].empty());
    EXPECT_EQ(client.Get("/v1/players/saves", bearer(me.idToken))->status, 401)
        << "an account token is no player token";

    // A player name that does not exist gets 401, as with device accounts.
    auto signIn = post("/v1/players/signIn", {{"name", "nobody-here"}, {"password", "player-pass"}});
    EXPECT_EQ(signIn->status, 401);
}

TEST_P(HttpApiTest, StatisticsEndpoints) {
    auto time = server_->client().Get("/bjTm");
    ASSERT_EQ(time->status, 200);
    auto envelope = json::parse(time->body);
    EXPECT_EQ(envelope["ret"], 1);
    // The data field is a string that itself contains JSON, so it has to be parsed a second time.
    auto data = json::parse(envelope["data"].get<std::string>());
    EXPECT_EQ(data["ymd"].get<std::string>().size(), 10u);
    EXPECT_TRUE(data["now"].is_number_integer());

    Session me = newAccount();
    Session other = newAccount();
    struct Case {
        const char* name;
        std::string body;
        std::string token;
        int status;
        std::string code;
    };
    // The uid in the form must be that of the token. Level and type are required; tm may be left
    // out, but when sent it must be a number.
    const Case cases[] = {
        {"ok", "uid=" + me.uid + "&type=adRemoveUse&level=3", me.idToken, 200, ""},
        {"ok with time", "uid=" + me.uid + "&type=adBackUse&level=1&tm=1798100000000", me.idToken, 200, ""},
        {"other uid", "uid=" + other.uid + "&type=adRemoveUse&level=3", me.idToken, 403, "FORBIDDEN"},
        {"no token", "uid=" + me.uid + "&type=adRemoveUse&level=3", "", 401, "UNAUTHENTICATED"},
        {"no level", "uid=" + me.uid + "&type=adRemoveUse", me.idToken, 400, "BAD_FIELD"},
        {"word level", "uid=" + me.uid + "&type=adRemoveUse&level=three", me.idToken, 400, "BAD_FIELD"},
        {"no type", "uid=" + me.uid + "&level=3", me.idToken, 400, "BAD_FIELD"},
        {"bad tm", "uid=" + me.uid + "&type=a&level=3&tm=soon", me.idToken, 400, "BAD_FIELD"},
    };
    for (const Case& c : cases) {
        // An empty token leaves the header out altogether, which differs from sending an empty
        // bearer token.
        httplib::Headers headers = c.token.empty() ? httplib::Headers{} : bearer(c.token);
        auto result =
            server_->client().Post("/countYang", headers, c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, c.status) << c.name;
        // Success is compared as a whole body in the ret, msg and data form, while refusals use
        // the same error object as the other routes.
        if (c.status == 200)
            EXPECT_EQ(json::parse(result->body), json({{"ret", 1}, {"msg", "ok"}, {"data", ""}})) << c.name;
        else
            EXPECT_EQ(errorCode(result), c.code) << c.name;
    }
    // Unknown routes answer with the JSON error body too, so clients can read the code in the same
    // way.
    auto unknown = server_->client().Get("/v1/nothing-here");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(errorCode(unknown), "NOT_FOUND");
}

// Runs each test above twice, with backendName supplying the readable suffix. The Postgres runs
// are skipped when no database URL is set.
INSTANTIATE_TEST_SUITE_P(Backends, HttpApiTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
}  // namespace orchard_cloud::test
