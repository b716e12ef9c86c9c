/*
 * Turns an address and an argument list into one HTTP call, hands it to the installed client, and
 * then logs a failure or passes the parsed envelope on. Both get and post go through sendThrough,
 * and their completions hold a shared pointer to the request, which keeps it alive until finishGet
 * or finishPost has run. The client pointer and the live counter are shared by the whole process,
 * so useClient has to come before the first request.
 */
#include "cloud/HttpRequest.h"

#include <atomic>

#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"

namespace {

engine::HttpClient*& installedClient() {
    static engine::HttpClient* client = nullptr;
    return client;
}

std::atomic<std::size_t>& live() {
    static std::atomic<std::size_t> count{0};
    return count;
}

/// Counts a request as live from its start until its completion has run.
struct LiveMark {
    LiveMark() { ++live(); }
    ~LiveMark() { --live(); }
    // A copy would count down twice after counting up once.
    LiveMark(const LiveMark&) = delete;
    LiveMark& operator=(const LiveMark&) = delete;
};

bool parseEnvelope(const std::string& body, RequestRet& out) {
    std::string error;
    return fromJson(body, out, error);
}

// Without a client the completion runs before this returns, with status 0, so the request ends in
// the same failure path as one the server refused.
void sendThrough(engine::HttpCall call, engine::HttpClient::Completion done) {
    engine::HttpClient* client = installedClient();
    if (!client) {
        done(engine::HttpAnswer{0, {}, "no HTTP client", {}});
        return;
    }
    client->send(std::move(call), std::move(done));
}

}  // namespace

// The private constructor rules out std::make_shared. The object must still be owned by a
// shared_ptr, because get and post call shared_from_this.
std::shared_ptr<HttpRequest> HttpRequest::instance() {
    return std::shared_ptr<HttpRequest>(new HttpRequest());
}

// Only the pointer is kept, so the client must stay alive for as long as it is installed.
void HttpRequest::useClient(engine::HttpClient* client) {
    installedClient() = client;
}

std::size_t HttpRequest::liveCount() {
    return live().load();
}

std::string HttpRequest::argumentText(const std::optional<ArgList>& arg) {
    std::string text;
    if (!arg) return text;
    // Each pair adds a trailing "&": a=1 and b=2 give "a=1&b=2&", and pop_back removes the last
    // one.
    for (const auto& [key, value] : *arg) text += key + "=" + value + "&";
    if (!text.empty()) text.pop_back();
    return text;
}

void HttpRequest::get(const std::string& address, const std::optional<ArgList>& arg, ReplyCallback onReply,
                      Headers headers) {
    url = address;
    // Encoded, unlike a raw join: a value with "&", "=" or a space would otherwise change the query.
    getArgStr = arg ? engine::HttpClient::formEncode(*arg) : "";
    callback = std::move(onReply);
    const std::string full = getArgStr.empty() ? url : url + "?" + getArgStr;
    engine::HttpCall call;
    call.method = engine::HttpCall::Method::Get;
    call.url = full;
    call.headers = std::move(headers);
    // The completion owns the mark through a shared_ptr, so copies of the completion still count
    // as one request.
    auto mark = std::make_shared<LiveMark>();
    sendThrough(std::move(call), [self = shared_from_this(), mark, full](const engine::HttpAnswer& answer) {
        self->finishGet(answer.status, answer.body, full);
    });
}

void HttpRequest::finishGet(long status, const std::string& body, const std::string& address) {
    RequestRet ret;
    if (status == 200 && parseEnvelope(body, ret)) {
        if (callback) callback(ret);
    } else {
        engine::Log::warning("请求失败:" + address + "[" + std::to_string(status) + "]");
    }
    // Drops what the callback captured, which also breaks the cycle if it held this request.
    callback = nullptr;
}

void HttpRequest::post(const std::string& address, const std::optional<ArgList>& arg, ReplyCallback onReply,
                       Headers headers) {
    url = address;
    postArgDic = arg;
    callback = std::move(onReply);
    engine::HttpCall call;
    call.method = engine::HttpCall::Method::Post;
    call.url = url;
    call.headers = std::move(headers);
    if (arg) {
        call.body = engine::HttpClient::formEncode(*arg);
        call.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    auto mark = std::make_shared<LiveMark>();
    sendThrough(std::move(call), [self = shared_from_this(), mark](const engine::HttpAnswer& answer) {
        self->finishPost(answer.status, answer.body);
    });
}

void HttpRequest::finishPost(long status, const std::string& body) {
    // Taken before postArgDic is reset below, since the log lines need it.
    const std::string args = argumentText(postArgDic);
    RequestRet ret;
    // A 200 without a callback takes neither branch: the body is not parsed and nothing is logged.
    if (status == 200 && callback) {
        engine::Log::info("请求返回:" + body + "[" + args + "]");
        if (parseEnvelope(body, ret))
            callback(ret);
        else
            engine::Log::warning("请求失败:" + url + "[" + std::to_string(status) + "][" + args + "]");
    } else if (status != 200) {
        engine::Log::warning("请求失败:" + url + "[" + std::to_string(status) + "][" + args + "]");
    }
    postArgDic.reset();
    callback = nullptr;
}
