/*
 * Reads and writes database nodes over HTTP. The public calls all go through send(), which checks
 * the path, asks the account service for a token, and then sends a PUT or GET with that token. The
 * outcome reaches the caller as a DatabaseResult holding either the reply body or an error text.
 */
#include "cloud/HttpRealtimeDatabase.h"

#include <nlohmann/json.hpp>

#include "cloud/AccountService.h"
#include "cloud/CloudHttp.h"
#include "engine/platform/HttpClient.h"

HttpRealtimeDatabase::HttpRealtimeDatabase(engine::HttpClient& http, std::string baseUrl,
                                           AccountService& account)
    : http_(http), base_(cloudhttp::trimBase(baseUrl)), account_(account) {}

bool HttpRealtimeDatabase::validPath(const std::string& path) {
    constexpr std::size_t kMaxSegments = 6;
    constexpr std::size_t kMaxSegmentLength = 128;
    std::size_t segments = 0;
    std::size_t length = 0;
    // The added slash closes the last segment, so it passes the same test as the others:
    // "UserData/u1" counts as two. An empty path, a leading or trailing slash and a double slash
    // all meet a segment of length 0 and fail.
    for (char c : path + "/") {
        if (c == '/') {
            if (length == 0 || ++segments > kMaxSegments) return false;
            length = 0;
            continue;
        }
        // Dots, percent signs and question marks are refused, so a path can neither climb with
        // ".." nor start a query.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed || ++length > kMaxSegmentLength) return false;
    }
    return true;
}

// The text is sent as it stands, so it must already be JSON.
void HttpRealtimeDatabase::setRawJson(const std::string& path, std::string json, Done done, Headers extra) {
    send(true, path, std::move(json), std::move(done), std::move(extra));
}

void HttpRealtimeDatabase::setString(const std::string& path, const std::string& text, Done done,
                                     Headers extra) {
    // dump() adds the quotes and escapes that make the text a JSON string. It throws when the text
    // is not valid UTF-8.
    send(true, path, nlohmann::json(text).dump(), std::move(done), std::move(extra));
}

void HttpRealtimeDatabase::get(const std::string& path, Done done) {
    send(false, path, {}, std::move(done), {});
}

void HttpRealtimeDatabase::send(bool write, const std::string& path, std::string body, Done done,
                                Headers extra) {
    if (!validPath(path)) {
        if (done) done({false, "bad node path", {}});
        return;
    }
    std::weak_ptr<int> life = life_;
    // The lambda is mutable because it moves its captures out, so it can serve only one call.
    account_.idToken([this, life, write, path, body = std::move(body), done = std::move(done),
                      extra = std::move(extra)](const std::optional<std::string>& token) mutable {
        if (life.expired()) return;
        if (!token) {
            if (done) done({false, "not signed in", {}});
            return;
        }
        auto call = cloudhttp::jsonCall(write ? engine::HttpCall::Method::Put : engine::HttpCall::Method::Get,
                                        nodeUrl(base_, path), std::move(body));
        cloudhttp::addBearer(call, *token);
        for (auto& header : extra) call.headers.push_back(std::move(header));
        // Captures only the callback and not this, so a reply is still delivered after the
        // database object is gone.
        http_.send(std::move(call), [done = std::move(done)](const engine::HttpAnswer& answer) {
            DatabaseResult result;
            // Only 200 counts as success; another 2xx status is reported as an error.
            result.ok = answer.status == 200;
            if (result.ok)
                result.value = answer.body;
            else
                result.error = cloudhttp::errorText(answer);
            if (done) done(result);
        });
    });
}
