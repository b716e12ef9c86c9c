/*
 * Plays the network for tests: `send` records and queues each call, and `update`, `answerOldest`
 * or `failAll` ends it. All three take calls off the queue before running their completions, so a
 * completion may call `send` again.
 */
#include "engine/platform/ScriptedHttpClient.h"

namespace engine {

void ScriptedHttpClient::send(HttpCall call, Completion done) {
    // The record needs a copy, made before the next line moves the call away.
    sent_.push_back(call);
    pending_.push_back({std::move(call), std::move(done)});
}

void ScriptedHttpClient::update() {
    // Only the calls in flight when the frame began: a completion that sends again is answered
    // next frame, as with a real network.
    std::deque<Pending> current;
    current.swap(pending_);
    std::deque<Pending> stillWaiting;
    std::vector<std::pair<Completion, HttpAnswer>> finished;
    for (Pending& p : current) {
        // Without a responder nothing is answered, and the calls stay queued.
        std::optional<HttpAnswer> answer = responder_ ? responder_(p.call) : std::nullopt;
        if (answer)
            finished.emplace_back(std::move(p.done), std::move(*answer));
        else
            stillWaiting.push_back(std::move(p));
    }
    // Calls sent by the responder itself during the loop go behind the older ones, which keeps the
    // front of the queue the oldest for `answerOldest`.
    for (Pending& p : pending_) stillWaiting.push_back(std::move(p));
    pending_.swap(stillWaiting);
    for (auto& [done, answer] : finished)
        if (done) done(answer);
}

bool ScriptedHttpClient::answerOldest(const HttpAnswer& answer) {
    if (pending_.empty()) return false;
    Completion done = std::move(pending_.front().done);
    pending_.pop_front();
    if (done) done(answer);
    return true;
}

void ScriptedHttpClient::failAll(const std::string& error) {
    std::deque<Pending> current;
    // A call sent by one of these completions lands in the emptied queue and is not failed with
    // the rest.
    current.swap(pending_);
    HttpAnswer answer;
    answer.error = error;
    for (Pending& p : current)
        if (p.done) p.done(answer);
}

}  // namespace engine
