#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One HTTP exchange to make. Headers are sent as given; a body goes with POST and PUT.
struct HttpCall {
    enum class Method { Get, Post, Put };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The whole exchange, connection included, gives up after this long.
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
};

/// How an exchange ended. `status` is the HTTP status code, 0 when no answer came (refused, timed
/// out, unresolvable); then `error` says why.
struct HttpAnswer {
    long status = 0;
    std::string body;
    std::string error;
    /// The value of a reply header by case-insensitive name, "" when absent (Retry-After).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string header(std::string_view name) const;
};

/// Sends HTTP requests without ever blocking the caller. Completions run on the thread that calls
/// `update`, which the game does once per frame on the main thread; any number may be in flight. Every
/// started exchange completes exactly once (an answer, an error or a timeout), and what it held is
/// released before its completion returns. Destroying the client drops the exchanges still in flight
/// without calling their completions.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpAnswer&)>;

    virtual ~HttpClient() = default;
    virtual void send(HttpCall call, Completion done) = 0;
    /// Moves the exchanges on and runs the completions of those that ended. Never waits.
    virtual void update() = 0;
    virtual std::size_t inFlight() const = 0;

    /// Percent-encodes everything but the unreserved characters (RFC 3986), as forms and query
    /// texts need.
    static std::string urlEncode(std::string_view text);
    /// "a=1&b=2" with keys and values encoded, in the given order.
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace engine
