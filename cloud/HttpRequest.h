#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cloud/RequestRet.h"

namespace engine {
class HttpClient;
}

/// One GET or form POST to the statistics endpoints, whose parsed envelope reaches `callback` on the
/// main thread (from the HTTP client's per-frame update). A failed request (no answer, a status
/// other than 200, a body that is no envelope) is logged and calls nothing. Every request is its own
/// object, alive exactly until it has finished, whatever the outcome.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  public:
    /// Keys and values in the order they are sent.
    using ArgList = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using ReplyCallback = std::function<void(const RequestRet&)>;

    std::string url;
    std::string getArgStr;
    std::optional<ArgList> postArgDic;
    ReplyCallback callback;

    /// A fresh request object (never a shared one).
    static std::shared_ptr<HttpRequest> instance();

    /// GET `url`, with "?" and the encoded arguments when there are any.
    void get(const std::string& address, const std::optional<ArgList>& arg, ReplyCallback onReply,
             Headers headers = {});
    /// POST of the arguments as URL-encoded form fields (an empty body without them).
    void post(const std::string& address, const std::optional<ArgList>& arg, ReplyCallback onReply,
              Headers headers = {});

    /// The client every request goes through; none installed means every request fails at once.
    static void useClient(engine::HttpClient* client);
    /// Requests started and not yet finished.
    static std::size_t liveCount();

    /// "k=v&k2=v2" as the diagnostic lines show the arguments (not encoded); "" without a map.
    static std::string argumentText(const std::optional<ArgList>& arg);

  private:
    HttpRequest() = default;
    void finishGet(long status, const std::string& body, const std::string& address);
    void finishPost(long status, const std::string& body);
};
