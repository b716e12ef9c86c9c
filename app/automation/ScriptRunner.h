#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation/AutomationScript.h"

/// What a script can do to the running game. The game app implements it over the live scene;
/// tests implement it over a fixture.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    /// Plays the game for that many seconds of game time.
    virtual void advance(double seconds) = 0;
    virtual bool exists(const std::string& path) const = 0;
    /// Pointer actions at the node's centre; false when there is no such node.
    virtual bool tap(const std::string& path) = 0;
    virtual bool press(const std::string& path) = 0;
    virtual bool release(const std::string& path) = 0;
    /// Presses at the node's centre, moves by (dx, dy) design units (y up) and lets go; false when
    /// there is no such node or the host cannot drag.
    virtual bool drag(const std::string& /*path*/, double /*dx*/, double /*dy*/) { return false; }
    /// The text the node shows, or nullopt when it shows none.
    virtual std::optional<std::string> textOf(const std::string& path) const = 0;
    virtual bool activeInHierarchy(const std::string& path) const = 0;
    /// How many of the node's children are active (itself aside), or nullopt when there is no such
    /// node or the host cannot tell.
    virtual std::optional<int> activeChildCount(const std::string& /*path*/) const { return std::nullopt; }
    /// The player's records (user, game, task, ad, sign) as one JSON object.
    virtual nlohmann::json state() const { return nlohmann::json::object(); }
    /// Moves the game's wall clock by `ms` at once (no game time passes); false with `error` set
    /// when this run's clock cannot be moved.
    virtual bool moveClock(std::int64_t ms, std::string& error) {
        (void)ms;
        error = "this run's clock cannot be moved";
        return false;
    }
    /// A text the player can see: the node's path and what it shows.
    struct ShownText {
        std::string path;
        std::string text;
    };
    /// Every non-empty text in an active node with a visible colour, in draw order.
    virtual std::vector<ShownText> shownTexts() const { return {}; }
    /// The subtree as JSON; path "" is the whole scene.
    virtual nlohmann::json dump(const std::string& path) const = 0;
    /// Plays the open mini-game toward `goal` ("clear" the current level, "fail" the run, "pass" it),
    /// stopping early after `maxTaps` taps when that is above 0; false with `error` set when the goal
    /// cannot be reached.
    virtual bool playMiniGame(const std::string& goal, int maxTaps, std::string& error) {
        (void)goal;
        (void)maxTaps;
        error = "this game has no mini-game";
        return false;
    }
    /// Writes a picture of the screen; false with `error` set when it cannot.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
};

/// Runs a script step by step. Dumps go to `out`; the first failing step stops the run.
class ScriptRunner {
  public:
    struct Result {
        bool ok = true;
        std::string message;  // "script.txt:4: expected text '100' at a/b, saw '90'"
    };

    ScriptRunner(ScriptHost& host, std::string scriptName) : host_(host), name_(std::move(scriptName)) {}
    Result run(const AutomationScript& script, std::FILE* out);

  private:
    std::optional<std::string> runStep(const ScriptStep& step, std::FILE* out);
    std::optional<std::string> checkTexts(const std::string& language) const;
    std::optional<std::string> play(const ScriptStep& step);
    bool shown(const std::string& path) const;

    ScriptHost& host_;
    std::string name_;
};
