/*
 * Runs HTTP exchanges without blocking, by driving a libcurl multi handle from repeated calls.
 * `send` builds a heap-held `Transfer` that owns the easy handle, the header list, the body and
 * the answer so far, then parks it in a map. `update` lets libcurl move data, which fills the
 * answer through the two collect callbacks, then takes ended transfers out of the map and runs
 * their completions. The map and the multi handle have no lock, so `send`, `update` and `inFlight`
 * must share one thread.
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

/// curl_global_init is not thread-safe on every build; do it once for the process.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the request body: libcurl reads it in place, so it lives as long as the transfer
    HttpAnswer answer;
    HttpClient::Completion done;

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// libcurl may deliver one body in many pieces, so each is appended. Returning a number other than
// the bytes given would make libcurl abort the transfer.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->answer.body.append(data, size * count);
    return size * count;
}

std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    const std::size_t colon = line.find(':');
    // The status line and the blank line that ends the headers normally hold no colon and are
    // skipped. "Retry-After: 120\r\n" splits at the first colon into "Retry-After" and, once
    // trimmed, "120".
    if (colon != std::string_view::npos) {
        std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        transfer->answer.headers.emplace_back(std::string(name), std::string(value));
    }
    return size * count;
}

}  // namespace

struct CurlHttpClient::Impl {
    // Null when libcurl could not create it; `send` then refuses every call, so the map stays
    // empty.
    CURLM* multi = nullptr;
    // Keyed by easy handle, because that is what a libcurl message names when a transfer ends.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // The order matters to libcurl: detach the easy handles, free them (the `clear` below runs
    // `~Transfer`), and clean up the multi handle last.
    for (auto& [easy, transfer] : impl_->transfers) curl_multi_remove_handle(impl_->multi, easy);
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::send(HttpCall call, Completion done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->body = std::move(call.body);
    CURL* easy = curl_easy_init();
    if (!easy || !impl_->multi) {
        // `transfer->easy` is not set yet, so `~Transfer` would not free this handle.
        if (easy) curl_easy_cleanup(easy);
        HttpAnswer failed;
        failed.error = "the HTTP client could not be set up";
        // A failure to start is reported from inside `send`, before it returns, so callers must be
        // ready for their completion to run at once.
        if (transfer->done) transfer->done(failed);
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, call.url.c_str());
    // Keeps libcurl from using signals for timeouts, which do not mix with a process that has
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, call.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, call.connectTimeoutMs);
    // Only the game's own server is ever asked; no redirects to elsewhere, http and https only.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    // The raw pointers given to libcurl stay valid when the `unique_ptr` later moves into the map,
    // since the `Transfer` itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    switch (call.method) {
        case HttpCall::Method::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpCall::Method::Post:
        case HttpCall::Method::Put:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl keeps this pointer and makes no copy, so `transfer->body` must not change
            // from here on. The explicit size lets a body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer->body.size()));
            // Replaces just the method word: the request keeps the body handling of a POST but
            // goes out as PUT.
            if (call.method == HttpCall::Method::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
    }
    // No "Expect: 100-continue" pause on bigger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    // `curl_slist_append` copies the text, so the temporary string may die at once. The list
    // itself is not copied and stays with the `Transfer`.
    for (const auto& [name, value] : call.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        HttpAnswer failed;
        failed.error = "the request could not be started";
        // The completion is taken out first so that the handle and the headers are already freed
        // when it runs.
        Completion finish = std::move(transfer->done);
        transfer.reset();
        if (finish) finish(failed);
        return;
    }
    impl_->transfers.emplace(easy, std::move(transfer));
}

void CurlHttpClient::update() {
    // Also keeps a null multi handle away from libcurl, as nothing can be in the map then.
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    std::vector<std::unique_ptr<Transfer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied out now because the message is no longer valid once its handle is removed from
        // the multi handle.
        const CURLcode result = message->data.result;
        auto it = impl_->transfers.find(easy);
        if (it == impl_->transfers.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        impl_->transfers.erase(it);
        curl_multi_remove_handle(impl_->multi, easy);
        // `CURLE_OK` means that an answer arrived, not that the server agreed: a 404 lands here
        // with status 404 and its body.
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            transfer->answer.status = status;
        } else {
            transfer->answer.status = 0;
            // A transfer cut off midway may have collected part of a body; it is dropped so that a
            // failed answer cannot pass for a short one.
            transfer->answer.body.clear();
            transfer->answer.error = curl_easy_strerror(result);
        }
        finished.push_back(std::move(transfer));
    }
    // Completions run after the multi handle is settled: one may start new requests.
    for (auto& transfer : finished) {
        Completion done = std::move(transfer->done);
        HttpAnswer answer = std::move(transfer->answer);
        transfer.reset();
        if (done) done(answer);
    }
}

std::size_t CurlHttpClient::inFlight() const {
    return impl_->transfers.size();
}

}  // namespace engine
