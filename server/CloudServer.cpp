/*
 * Serves an HTTP API for accounts, players, stored nodes, the server's time and counted events.
 * The constructor prepares the HTTP or HTTPS server and its routes; the owner then calls bind
 * before serve, and stop ends it. A handler checks the request step by step, returns at the first
 * refusal, and otherwise works on storage and replies. A helper that refuses a request through its
 * response argument has already written the error, so the handler just returns. Requests run on a
 * pool of worker threads, so the storage, limiters, signer and batcher are shared between them.
 */
#include "server/CloudServer.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "server/JsonCheck.h"
#include "server/NodePath.h"
#include "server/PasswordHasher.h"
#include "server/RateLimiter.h"
#include "server/WriteBatcher.h"

namespace orchard_cloud {

namespace {

using nlohmann::json;

constexpr const char* kJsonType = "application/json";
constexpr std::size_t kMaxEmail = 254;

// Gives errors one shape, {"error": {"code": ..., "message": ...}}. The body it sets also tells
// the error handler in installRoutes that this response is already complete.
void sendError(httplib::Response& res, int status, const char* code, const std::string& message) {
    res.status = status;
    res.set_content(json{{"error", {{"code", code}, {"message", message}}}}.dump(), kJsonType);
}

void sendJson(httplib::Response& res, const json& body) {
    res.set_content(body.dump(), kJsonType);
}

/// The error body for statuses that cpp-httplib itself answers (unknown route, oversized body...).
void fillLibraryError(httplib::Response& res) {
    switch (res.status) {
        case 404:
            sendError(res, 404, "NOT_FOUND", "no such endpoint");
            break;
        case 413:
            sendError(res, 413, "TOO_LARGE", "the request body is too large");
            break;
        case 414:
            sendError(res, 414, "TOO_LARGE", "the request address is too long");
            break;
        case 400:
            sendError(res, 400, "BAD_REQUEST", "the request could not be read");
            break;
        case 405:
            sendError(res, 405, "METHOD_NOT_ALLOWED", "method not allowed");
            break;
        default:
            sendError(res, res.status, "ERROR", "the request failed");
            break;
    }
}

std::string lowercase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 0x7f.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The type must be passed in lowercase, since only the header is lowered. "application/json;
// charset=utf-8" matches application/json, while "application/jsonp" does not, because the
// character after the type has to be a semicolon or a space.
bool hasMediaType(const httplib::Request& req, const std::string& type) {
    std::string value = lowercase(req.get_header_value("Content-Type"));
    if (value.compare(0, type.size(), type) != 0) return false;
    return value.size() == type.size() || value[type.size()] == ';' || value[type.size()] == ' ';
}

/// A JSON object body, or an error written to `res`.
bool readJsonObject(const httplib::Request& req, httplib::Response& res, json& body) {
    if (!hasMediaType(req, kJsonType)) {
        sendError(res, 415, "UNSUPPORTED_MEDIA_TYPE", "the body must be application/json");
        return false;
    }
    // Checking before json::parse turns malformed text into a 400; an exception from parse would
    // end in the exception handler as a 500.
    if (!isValidJson(req.body)) {
        sendError(res, 400, "BAD_JSON", "the body is not valid JSON");
        return false;
    }
    body = json::parse(req.body);
    if (!body.is_object()) {
        sendError(res, 400, "BAD_JSON", "the body must be a JSON object");
        return false;
    }
    return true;
}

// A missing field and one of another type look the same to the caller: {"email": 5} gives nullopt,
// just like {}.
std::optional<std::string> stringField(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Checks the shape only: exactly one '@' that is neither first nor last, and printable ASCII
// without spaces. "a@b" passes, "a@" and "a@b@c" do not.
bool isEmail(const std::string& email) {
    if (email.size() < 3 || email.size() > kMaxEmail) return false;
    auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size() || email.find('@', at + 1) != email.npos)
        return false;
    return std::all_of(email.begin(), email.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

bool isPlayerName(const std::string& name) {
    if (name.size() < 3 || name.size() > 32) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '-'; });
}

std::string randomId(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing NUL, so the buffer needs one extra character, which
    // pop_back then removes. 16 bytes need 33 characters here and give an id of 32.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.pop_back();
    return hex;
}

// The whole text has to be a decimal number that fits 64 bits. "-12" parses; "", "12x", " 12",
// "+12" and an overflowing number give nullopt.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// For Authorization the scheme is matched in either case and cut off, so "bearer abc" gives "abc"
// and "Bearer " with nothing after it gives nullopt. Any other header holds the bare token and is
// returned whole.
std::optional<std::string> bearerToken(const httplib::Request& req, const char* header = "Authorization") {
    std::string value = req.get_header_value(header);
    if (std::string_view(header) != "Authorization") {
        if (value.empty()) return std::nullopt;
        return value;
    }
    if (value.size() <= 7 || lowercase(value.substr(0, 7)) != "bearer ") return std::nullopt;
    return value.substr(7);
}

/// The node path exactly as it came on the wire: the raw target after "/v1/db/", without its
/// query. Percent escapes are not decoded here, so "%2e%2e" or "%2F" fail the path check instead of
/// turning into dots or extra segments.
std::string rawNodePath(const httplib::Request& req) {
    constexpr std::string_view prefix = "/v1/db/";
    std::string_view target = req.target;
    // Without a '?' find returns npos and substr keeps the whole target. "/v1/db/a/b?x=1" ends up
    // as "a/b".
    target = target.substr(0, target.find('?'));
    if (target.substr(0, prefix.size()) != prefix) return "";
    return std::string(target.substr(prefix.size()));
}

/// Writes the error for a refused token; false when the token was fine.
bool refuseToken(httplib::Response& res, TokenCheck check) {
    switch (check) {
        case TokenCheck::Valid:
            return false;
        case TokenCheck::Expired:
            sendError(res, 401, "TOKEN_EXPIRED", "the token has expired");
            return true;
        // Failures other than expiry share one answer, so a client can tell only whether
        // refreshing the token may help.
        default:
            sendError(res, 401, "INVALID_TOKEN", "the token is not valid");
            return true;
    }
}

/// The server's local wall clock: the day text and milliseconds that include the zone's offset,
/// the same convention as the game's own clock.
std::pair<std::string, std::int64_t> localDayAndTime(std::int64_t utcMs) {
    std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    // localtime_r fills the caller's own struct; std::localtime may share one static buffer
    // between the worker threads.
    localtime_r(&seconds, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    // tm_gmtoff is in seconds east of UTC, so a zone eight hours ahead adds 28,800 * 1000 =
    // 28,800,000 ms. The result is therefore not a Unix time and should not be compared with
    // clock_ values.
    return {day, utcMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000};
}

}  // namespace

// Decides by the text alone, without resolving names. Another name for the local machine counts as
// not loopback, and bind then asks for TLS or the explicit opt-out.
bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// The later members read settings_, not the moved-from parameter. Members are initialised in the
// order of their declaration, so settings_ has to stay declared ahead of hasher_, the limiters and
// batcher_.
CloudServer::CloudServer(ServerSettings settings, Storage& storage, const TokenSigner::Key& key,
                         const Clock& clock)
    : settings_(std::move(settings)),
      storage_(storage),
      signer_(key),
      clock_(clock),
      hasher_(std::make_unique<PasswordHasher>(settings_.passwordCost)),
      perAccount_(std::make_unique<RateLimiter>(settings_.signInPerAccount)),
      perAddress_(std::make_unique<RateLimiter>(settings_.signInPerAddress)),
      batcher_(std::make_unique<WriteBatcher>(storage, settings_.maxBatch, storage.concurrentCommits())) {
    // A certificate without a key, or the reverse, stops construction, so half a TLS setup does
    // not quietly become plain HTTP.
    if (settings_.tlsCertFile.has_value() != settings_.tlsKeyFile.has_value())
        throw std::runtime_error("TLS needs both a certificate and a key file");
    if (settings_.tls()) {
        http_ = std::make_unique<httplib::SSLServer>(settings_.tlsCertFile->c_str(),
                                                     settings_.tlsKeyFile->c_str());
        if (!http_->is_valid())
            throw std::runtime_error("cannot load the TLS certificate " + *settings_.tlsCertFile +
                                     " or its key");
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    int threads = std::max(1, settings_.threads);
    // The lambda is stored and called when listening starts, after this constructor has returned,
    // so it copies threads. The library takes ownership of the pool it returns. The std::max above
    // keeps at least one worker when the setting is zero or negative.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Sends small replies at once instead of letting the system hold them back to fill a packet.
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(settings_.maxBodyBytes);
    http_->set_keep_alive_max_count(100'000);
    // The arguments are seconds and microseconds, so a client that stalls for ten seconds frees
    // its worker.
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    installRoutes();
}

// stop only asks the listener to end, so the thread that runs serve must have returned before the
// members are destroyed.
CloudServer::~CloudServer() {
    stop();
}

// Has to succeed before serve is called. The plain HTTP check comes first, so a refused
// configuration opens no socket. Port 0 lets the system choose a free port, and the return value
// is the port really in use; failures throw std::runtime_error.
int CloudServer::bind() {
    if (!settings_.tls() && !settings_.insecureBind && !isLoopbackHost(settings_.host))
        throw std::runtime_error("refusing plain HTTP on " + settings_.host +
                                 ": give --tls-cert and --tls-key, or --insecure-bind behind a TLS proxy");
    int port = settings_.port;
    if (port == 0) {
        port = http_->bind_to_any_port(settings_.host);
        if (port < 0) throw std::runtime_error("cannot listen on " + settings_.host);
    } else if (!http_->bind_to_port(settings_.host, port)) {
        throw std::runtime_error("cannot listen on " + settings_.host + ":" + std::to_string(port));
    }
    return port;
}

// Blocks the calling thread until the server stops, so stop has to come from another thread.
void CloudServer::serve() {
    http_->listen_after_bind();
}

void CloudServer::stop() {
    if (http_) http_->stop();
}

bool CloudServer::isRunning() const {
    return http_ && http_->is_running();
}

void CloudServer::installRoutes() {
    // Wraps a member function as a library handler. The inner lambda copies this and the pointer
    // because it is stored long after route is gone, which also means the server object must stay
    // at its address.
    auto route = [this](void (CloudServer::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            (this->*handler)(req, res);
        };
    };
    http_->Post("/v1/accounts/signUp", route(&CloudServer::signUpAccount));
    http_->Post("/v1/accounts/signIn", route(&CloudServer::signInAccount));
    http_->Post("/v1/accounts/refresh", route(&CloudServer::refresh));
    // [\s\S] also matches line breaks, which '.' does not. The library matches the decoded path,
    // so an address holding "%0A" still reaches the handler and its path check instead of ending
    // as an unknown route.
    http_->Put(R"(/v1/db/([\s\S]*))", route(&CloudServer::putNode));
    http_->Get(R"(/v1/db/([\s\S]*))", route(&CloudServer::getNode));
    http_->Post("/v1/players/signUp", route(&CloudServer::signUpPlayer));
    http_->Post("/v1/players/signIn", route(&CloudServer::signInPlayer));
    http_->Get("/v1/players/saves", route(&CloudServer::playerSaves));
    http_->Get("/bjTm", route(&CloudServer::serverTime));
    http_->Post("/countYang", route(&CloudServer::countYang));

    // The library calls this for handlers' own error replies too. The empty-body test keeps their
    // specific code and message from being overwritten by the general one.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) fillLibraryError(res);
    });
    http_->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown error";
            // Rethrowing is how the text is reached through an exception_ptr. Something not
            // derived from std::exception keeps "unknown error". The text goes to the log, while
            // the client gets a fixed message.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            // The method and route only: paths hold uids at most, never a token or a password.
            std::cerr << "error: " << req.method << " " << req.path << ": " << what << std::endl;
            sendError(res, 500, "INTERNAL", "the server could not complete the request");
        });
}

// The header counts only when the connection comes from the configured proxy, since any client can
// send it. The last entry is used because a proxy appends the address it saw: "a, b" gives "b". An
// empty last entry falls back to the connection's own address.
std::string CloudServer::clientAddress(const httplib::Request& req) const {
    if (settings_.trustedProxy && req.remote_addr == *settings_.trustedProxy &&
        req.has_header("X-Forwarded-For")) {
        std::string forwarded = req.get_header_value("X-Forwarded-For");
        std::string last =
            forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
        // For an entry of spaces only, find_first_not_of returns npos and the erase empties the
        // string. In the next line npos + 1 wraps to 0, which is valid on the empty string.
        last.erase(0, last.find_first_not_of(' '));
        last.erase(last.find_last_not_of(' ') + 1);
        if (!last.empty()) return last;
    }
    return req.remote_addr;
}

// Asking counts as an attempt, so call it once per request. On refusal the 429 and its Retry-After
// header are already written.
bool CloudServer::allowFromAddress(const httplib::Request& req, httplib::Response& res) {
    RateDecision decision = perAddress_->take("ip:" + clientAddress(req), clock_.nowMs());
    if (decision.allowed) return true;
    res.set_header("Retry-After", std::to_string(decision.retryAfterSeconds));
    sendError(res, 429, "TOO_MANY_ATTEMPTS", "too many attempts from this address; try again later");
    return false;
}

// The address is checked first, so a request refused there does not reach the account's limiter.
// Callers prefix the key with "a:" or "p:", which keeps an account and a player with the same
// login text apart.
bool CloudServer::allowSignIn(const httplib::Request& req, httplib::Response& res,
                              const std::string& accountKey) {
    if (!allowFromAddress(req, res)) return false;
    RateDecision decision = perAccount_->take(accountKey, clock_.nowMs());
    if (decision.allowed) return true;
    res.set_header("Retry-After", std::to_string(decision.retryAfterSeconds));
    sendError(res, 429, "TOO_MANY_ATTEMPTS", "too many sign-in attempts for this account; try again later");
    return false;
}

// uid is set only when true is returned. Asking for TokenKind::Id is what separates this from
// refresh and from the player endpoints, which ask for their own kinds.
bool CloudServer::authenticate(const httplib::Request& req, httplib::Response& res, std::string& uid) {
    auto token = bearerToken(req);
    if (!token) {
        sendError(res, 401, "UNAUTHENTICATED", "an Authorization: Bearer token is required");
        return false;
    }
    TokenClaims claims;
    if (refuseToken(res, signer_.verify(*token, TokenKind::Id, clock_.nowMs(), &claims))) return false;
    uid = claims.subject;
    return true;
}

// Both lifetimes start from one reading of the clock. expiresIn is in seconds, so an idTokenMs of
// 3,600,000 is sent as 3600. The no-store header keeps the tokens out of HTTP caches.
void CloudServer::sendSession(httplib::Response& res, const std::string& uid) {
    std::int64_t now = clock_.nowMs();
    res.set_header("Cache-Control", "no-store");
    sendJson(res, {{"uid", uid},
                   {"idToken", signer_.sign({TokenKind::Id, uid, now + settings_.idTokenMs})},
                   {"refreshToken", signer_.sign({TokenKind::Refresh, uid, now + settings_.refreshTokenMs})},
                   {"expiresIn", settings_.idTokenMs / 1000}});
}

void CloudServer::signUpAccount(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!readJsonObject(req, res, body)) return;
    auto email = stringField(body, "email");
    auto password = stringField(body, "password");
    if (!email || !isEmail(*email))
        return sendError(res, 400, "INVALID_EMAIL", "the email address is not valid");
    if (!password || password->size() < 16 || password->size() > 256)
        return sendError(res, 400, "INVALID_PASSWORD", "the password must be 16 to 256 characters");
    // Placed between the field checks and the hash: a malformed request uses up no attempt, and a
    // refused one does not cost a deliberately slow password hash.
    if (!allowFromAddress(req, res)) return;
    Credential account{randomId(16), lowercase(*email), hasher_->hash(*password), clock_.nowMs()};
    // No lookup comes first; the result of createCredential alone decides whether the address is
    // taken. The login is stored in lowercase, so addresses differing only in case compete for one
    // account.
    if (!storage_.createCredential(CredentialKind::Account, account))
        return sendError(res, 409, "EMAIL_EXISTS", "the email address is already in use");
    sendSession(res, account.id);
}

void CloudServer::signInAccount(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!readJsonObject(req, res, body)) return;
    auto email = stringField(body, "email");
    auto password = stringField(body, "password");
    // Only the upper length is checked here, which bounds the text to be hashed. A password too
    // short for sign-up simply fails as a wrong one.
    if (!email || !password || !isEmail(*email) || password->size() > 256)
        return sendError(res, 400, "BAD_FIELD", "email and password are required");
    std::string login = lowercase(*email);
    if (!allowSignIn(req, res, "a:" + login)) return;
    auto account = storage_.findByLogin(CredentialKind::Account, login);
    // An unknown address gets the same status and message as a wrong password, so the reply does
    // not reveal which accounts exist. Keep the two answers identical when changing either.
    if (!account) {
        hasher_->verifyNothing(*password);
        return sendError(res, 401, "INVALID_LOGIN", "wrong email address or password");
    }
    if (!hasher_->verify(account->pwHash, *password))
        return sendError(res, 401, "INVALID_LOGIN", "wrong email address or password");
    sendSession(res, account->id);
}

void CloudServer::refresh(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!readJsonObject(req, res, body)) return;
    auto token = stringField(body, "refreshToken");
    if (!token) return sendError(res, 400, "BAD_FIELD", "refreshToken is required");
    TokenClaims claims;
    if (refuseToken(res, signer_.verify(*token, TokenKind::Refresh, clock_.nowMs(), &claims))) return;
    // A signed token can outlive its account, so the signature alone is not enough to start a new
    // session.
    if (!storage_.findById(CredentialKind::Account, claims.subject))
        return sendError(res, 401, "INVALID_TOKEN", "the account no longer exists");
    sendSession(res, claims.subject);
}

// The token, path and ownership are checked before the body, so a request for someone else's node
// gets 403 whatever it contains. The body is passed on as the text received, not written out again
// from parsed JSON.
void CloudServer::putNode(const httplib::Request& req, httplib::Response& res) {
    std::string uid;
    if (!authenticate(req, res, uid)) return;
    std::string path = rawNodePath(req);
    auto segments = NodePath::parse(path);
    if (!segments) return sendError(res, 400, "BAD_PATH", "the node path is not valid");
    NodeAccess access = NodePath::accessFor(*segments, uid);
    if (access == NodeAccess::Forbidden) return sendError(res, 403, "FORBIDDEN", "this node is not yours");
    if (!hasMediaType(req, kJsonType))
        return sendError(res, 415, "UNSUPPORTED_MEDIA_TYPE", "the body must be application/json");
    if (!isValidJson(req.body)) return sendError(res, 400, "BAD_JSON", "the body is not valid JSON");

    NodeWrite write{path, req.body, clock_.nowMs(), std::nullopt, std::nullopt};
    // A binding ties an account to a player, so it needs proof of both: the Id token in
    // Authorization and a Player token in X-Player-Token. The body must be a JSON string equal to
    // that player's id. For other nodes bindUid and bindPlayerId stay empty.
    if (access == NodeAccess::OwnBinding) {
        auto playerToken = bearerToken(req, "X-Player-Token");
        TokenClaims player;
        if (!playerToken ||
            signer_.verify(*playerToken, TokenKind::Player, clock_.nowMs(), &player) != TokenCheck::Valid)
            return sendError(res, 403, "FORBIDDEN", "binding needs a valid X-Player-Token of that player");
        json value = json::parse(req.body);
        if (!value.is_string() || value.get<std::string>() != player.subject)
            return sendError(res, 403, "FORBIDDEN", "the value must be the id of the signed-in player");
        write.bindUid = uid;
        write.bindPlayerId = player.subject;
    }
    // The reply is sent after write returns. If write throws, the exception handler answers 500
    // instead of reporting success.
    batcher_->write(std::move(write));
    sendJson(res, {{"ok", true}});
}

void CloudServer::getNode(const httplib::Request& req, httplib::Response& res) {
    std::string uid;
    if (!authenticate(req, res, uid)) return;
    std::string path = rawNodePath(req);
    auto segments = NodePath::parse(path);
    if (!segments) return sendError(res, 400, "BAD_PATH", "the node path is not valid");
    if (NodePath::accessFor(*segments, uid) == NodeAccess::Forbidden)
        return sendError(res, 403, "FORBIDDEN", "this node is not yours");
    auto value = storage_.getNode(path);
    // A node without a value is answered with status 200 and the JSON text null, not a 404, so
    // clients must treat null as absent.
    res.set_content(value ? *value : std::string("null"), kJsonType);
}

void CloudServer::signUpPlayer(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!readJsonObject(req, res, body)) return;
    auto name = stringField(body, "name");
    auto password = stringField(body, "password");
    if (!name || !isPlayerName(*name))
        return sendError(res, 400, "INVALID_NAME",
                         "the name must be 3 to 32 letters, digits, '_', '.' or '-'");
    if (!password || password->size() < 8 || password->size() > 256)
        return sendError(res, 400, "INVALID_PASSWORD", "the password must be 8 to 256 characters");
    if (!allowFromAddress(req, res)) return;
    // 12 random bytes make an id of 24 hex digits. As with accounts, the lowercase name is the
    // login, so "Ann" and "ann" cannot both be registered.
    Credential player{randomId(12), lowercase(*name), hasher_->hash(*password), clock_.nowMs()};
    if (!storage_.createCredential(CredentialKind::Player, player))
        return sendError(res, 409, "NAME_EXISTS", "the player name is already in use");
    res.set_header("Cache-Control", "no-store");
    // A player gets a single token and no refresh token, so once it expires the player has to sign
    // in again.
    sendJson(res, {{"playerId", player.id},
                   {"playerToken",
                    signer_.sign({TokenKind::Player, player.id, clock_.nowMs() + settings_.playerTokenMs})}});
}

void CloudServer::signInPlayer(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!readJsonObject(req, res, body)) return;
    auto name = stringField(body, "name");
    auto password = stringField(body, "password");
    if (!name || !password || !isPlayerName(*name) || password->size() > 256)
        return sendError(res, 400, "BAD_FIELD", "name and password are required");
    std::string login = lowercase(*name);
    if (!allowSignIn(req, res, "p:" + login)) return;
    auto player = storage_.findByLogin(CredentialKind::Player, login);
    // As for accounts, an unknown name and a wrong password get the same reply.
    if (!player) {
        hasher_->verifyNothing(*password);
        return sendError(res, 401, "INVALID_LOGIN", "wrong player name or password");
    }
    if (!hasher_->verify(player->pwHash, *password))
        return sendError(res, 401, "INVALID_LOGIN", "wrong player name or password");
    res.set_header("Cache-Control", "no-store");
    sendJson(res, {{"playerId", player->id},
                   {"playerToken", signer_.sign({TokenKind::Player, player->id,
                                                 clock_.nowMs() + settings_.playerTokenMs})}});
}

void CloudServer::playerSaves(const httplib::Request& req, httplib::Response& res) {
    // Here the player token travels in Authorization itself; putNode expects it in X-Player-Token
    // because Authorization already carries the account's token.
    auto token = bearerToken(req);
    if (!token)
        return sendError(res, 401, "UNAUTHENTICATED", "an Authorization: Bearer player token is required");
    TokenClaims player;
    if (refuseToken(res, signer_.verify(*token, TokenKind::Player, clock_.nowMs(), &player))) return;
    json saves = json::array();
    for (const std::string& uid : storage_.uidsOfPlayer(player.subject)) {
        json save{{"uid", uid}};
        for (const std::string& record : NodePath::recordNames()) {
            auto text = storage_.getNode(record + "/" + uid);
            // With exceptions turned off, parse returns a discarded value for unreadable text. It
            // becomes null below, so one bad record does not fail the whole list, and a client
            // sees it as it would a record that was never stored.
            save[record] = text ? json::parse(*text, nullptr, false) : json(nullptr);
            if (save[record].is_discarded()) save[record] = nullptr;
        }
        saves.push_back(std::move(save));
    }
    sendJson(res, {{"saves", std::move(saves)}});
}

void CloudServer::serverTime(const httplib::Request&, httplib::Response& res) {
    auto [day, localMs] = localDayAndTime(clock_.nowMs());
    // data is a string holding JSON text, not a nested object, so the client has to parse it a
    // second time.
    sendJson(res, {{"ret", 1}, {"msg", ""}, {"data", json{{"ymd", day}, {"now", localMs}}.dump()}});
}

void CloudServer::countYang(const httplib::Request& req, httplib::Response& res) {
    std::string uid;
    if (!authenticate(req, res, uid)) return;
    if (!hasMediaType(req, "application/x-www-form-urlencoded"))
        return sendError(res, 415, "UNSUPPORTED_MEDIA_TYPE",
                         "the body must be application/x-www-form-urlencoded");
    std::string formUid = req.get_param_value("uid");
    std::string type = req.get_param_value("type");
    auto level = parseInteger(req.get_param_value("level"));
    std::optional<std::int64_t> tm;
    // tm may be left out and is then recorded as empty, but one that is present and not an integer
    // is refused instead of being dropped.
    if (req.has_param("tm")) {
        tm = parseInteger(req.get_param_value("tm"));
        if (!tm) return sendError(res, 400, "BAD_FIELD", "tm must be an integer");
    }
    if (formUid.empty() || !NodePath::isSegment(formUid))
        return sendError(res, 400, "BAD_FIELD", "uid is required");
    if (type.empty() || type.size() > 64 || !NodePath::isSegment(type))
        return sendError(res, 400, "BAD_FIELD", "type must be 1 to 64 letters, digits, '_' or '-'");
    // parseInteger accepts 64-bit values, so the range is narrowed here: 2147483647 passes and
    // 2147483648 is refused.
    if (!level || *level < INT32_MIN || *level > INT32_MAX)
        return sendError(res, 400, "BAD_FIELD", "level must be an integer");
    // The form repeats the uid, and it has to match the token's account, so a client cannot record
    // events under another one.
    if (formUid != uid) return sendError(res, 403, "FORBIDDEN", "uid is not the signed-in account");
    storage_.addYangEvent({uid, type, *level, tm, clock_.nowMs()});
    sendJson(res, {{"ret", 1}, {"msg", "ok"}, {"data", ""}});
}

}  // namespace orchard_cloud
