#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cloud/AccountService.h"
#include "cloud/GameAccountService.h"
#include "cloud/RealtimeDatabase.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "framework/MainLoop.h"
#include "support/TestGameServices.h"

/// A test with a manual clock, an empty scheduler and a scripted network; `frame` runs one frame as
/// the game does: the HTTP client's update, then the scheduler.
class CloudTest : public ::testing::Test {
  protected:
    void SetUp() override { MainLoop::reset(); }
    void TearDown() override { MainLoop::reset(); }

    void frame(float dt = 0.1f) {
        http.update();
        MainLoop::tick(dt);
        services.clock.advance(static_cast<std::int64_t>(dt * 1000.0f + 0.5f));
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    /// Frames until `done` holds (at most `limit`); true when it did.
    bool runUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }

    TestGameServices services;
    engine::ScriptedHttpClient http;
};

/// An account service that answers from a script, one outcome per request kind, and counts them.
class FakeAccountService : public AccountService {
  public:
    struct Outcome {
        AccountResult::Outcome outcome = AccountResult::Outcome::Success;
        std::string error;
    };
    std::optional<AccountUser> user;
    std::string nextUid = "uid-1";
    Outcome createOutcome;
    Outcome signInOutcome;
    int creates = 0;
    int signIns = 0;
    std::vector<std::pair<std::string, std::string>> pairsSeen;
    /// When set, answers wait until `answerPending` (a slow network).
    bool holdAnswers = false;

    void createUser(const std::string& email, const std::string& password, Done done) override {
        ++creates;
        pairsSeen.emplace_back(email, password);
        answer(createOutcome, std::move(done));
    }
    void signIn(const std::string& email, const std::string& password, Done done) override {
        ++signIns;
        pairsSeen.emplace_back(email, password);
        answer(signInOutcome, std::move(done));
    }
    std::optional<AccountUser> currentUser() const override { return user; }
    void refresh(std::function<void(bool)> done) override { done(user.has_value()); }
    void idToken(TokenDone done) override {
        done(user ? std::optional<std::string>("token-" + user->uid) : std::nullopt);
    }
    void answerPending() {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& p : pending) p();
    }

  private:
    void answer(const Outcome& o, Done done) {
        auto run = [this, o, done = std::move(done)] {
            AccountResult result;
            result.outcome = o.outcome;
            result.error = o.error;
            if (o.outcome == AccountResult::Outcome::Success) {
                user = AccountUser{nextUid};
                result.user = *user;
            }
            done(result);
        };
        if (holdAnswers)
            pending_.push_back(std::move(run));
        else
            run();
    }
    std::vector<std::function<void()>> pending_;
};

/// Records the writes a real database would get; every write succeeds unless `failWrites`.
class RecordingDatabase : public RealtimeDatabase {
  public:
    struct Write {
        std::string path;
        std::string value;  // the JSON text sent
        Headers extra;
    };
    std::vector<Write> writes;
    bool failWrites = false;

    void setRawJson(const std::string& path, std::string json, Done done, Headers extra) override {
        writes.push_back({path, json, extra});
        if (done) done({!failWrites, failWrites ? "offline" : "", {}});
    }
    void setString(const std::string& path, const std::string& text, Done done, Headers extra) override {
        writes.push_back({path, "\"" + text + "\"", extra});
        if (done) done({!failWrites, failWrites ? "offline" : "", {}});
    }
    void get(const std::string&, Done done) override {
        if (done) done({true, {}, "null"});
    }
    std::size_t countAt(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& w : writes) n += w.path == path;
        return n;
    }
};

/// The platform game account, scripted: `nextAnswer` is what the interactive sign-in yields.
class FakeGameAccount : public GameAccountService {
  public:
    bool signedIn = false;
    bool nextAnswer = true;
    int activations = 0;
    int signOuts = 0;
    int prompts = 0;
    void activate() override { ++activations; }
    bool isSignedIn() const override { return signedIn; }
    void signOut() override {
        ++signOuts;
        signedIn = false;
    }
    void signInInteractive(std::function<void(bool)> done) override {
        ++prompts;
        signedIn = nextAnswer;
        done(nextAnswer);
    }
    std::string currentPlayerId() const override { return signedIn ? "player-7" : ""; }
    std::string playerToken() const override { return signedIn ? "ptoken-7" : ""; }
};
