#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

/// An HttpClient for tests: it records every call and answers from a script on `update`, as the
/// real client would a frame later. A responder that returns none keeps the call in flight (a
/// server that has not answered yet) until `answerOldest` or `dropAll`.
class ScriptedHttpClient final : public HttpClient {
  public:
    using Responder = std::function<std::optional<HttpAnswer>(const HttpCall&)>;

    void setResponder(Responder responder) { responder_ = std::move(responder); }

    void send(HttpCall call, Completion done) override;
    void update() override;
    std::size_t inFlight() const override { return pending_.size(); }

    /// Answers the oldest call in flight now; false when none is.
    bool answerOldest(const HttpAnswer& answer);
    /// Every call in flight ends as if the network were gone.
    void failAll(const std::string& error = "Couldn't connect to server");

    const std::vector<HttpCall>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }

    static HttpAnswer reply(long status, std::string body) {
        HttpAnswer answer;
        answer.status = status;
        answer.body = std::move(body);
        return answer;
    }
    static HttpAnswer unreachable() {
        HttpAnswer answer;
        answer.error = "Couldn't connect to server";
        return answer;
    }

  private:
    struct Pending {
        HttpCall call;
        Completion done;
    };
    Responder responder_;
    std::deque<Pending> pending_;
    std::vector<HttpCall> sent_;
};

}  // namespace engine
