#pragma once

#include <functional>

#include "app/automation/ScriptRunner.h"

class GameSession;
namespace engine {
class Node;
}

/// Scripts acting on a live game session: pointer actions go through the real input system,
/// time passes in fixed steps.
class SessionScriptHost final : public ScriptHost {
  public:
    using Screenshooter = std::function<bool(const std::string& file, std::string& error)>;
    /// Told how long each stepped frame really took, in seconds.
    using FrameTimer = std::function<void(double seconds)>;

    /// Time passes in `stepsPerSecond` equal frames.
    SessionScriptHost(GameSession& session, int stepsPerSecond, Screenshooter screenshot = {})
        : session_(session), stepsPerSecond_(stepsPerSecond), screenshot_(std::move(screenshot)) {}

    void advance(double seconds) override;
    bool exists(const std::string& path) const override { return find(path) != nullptr; }
    bool tap(const std::string& path) override;
    bool press(const std::string& path) override;
    bool release(const std::string& path) override;
    bool drag(const std::string& path, double dx, double dy) override;
    std::optional<std::string> textOf(const std::string& path) const override;
    bool activeInHierarchy(const std::string& path) const override;
    std::optional<int> activeChildCount(const std::string& path) const override;
    std::vector<ShownText> shownTexts() const override;
    nlohmann::json state() const override;
    bool moveClock(std::int64_t ms, std::string& error) override;
    nlohmann::json dump(const std::string& path) const override;
    bool screenshot(const std::string& file, std::string& error) override;
    bool playMiniGame(const std::string& goal, int maxTaps, std::string& error) override;

    /// Frames stepped so far by this host.
    long frames() const { return frames_; }
    void stepFrames(long count);
    void onFrameTimed(FrameTimer timer) { frameTimer_ = std::move(timer); }

  private:
    engine::Node* find(const std::string& path) const;

    GameSession& session_;
    int stepsPerSecond_;
    Screenshooter screenshot_;
    FrameTimer frameTimer_;
    long frames_ = 0;
    double owed_ = 0;  // fractions of a frame carried between waits
};
