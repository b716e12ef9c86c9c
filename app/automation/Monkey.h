#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Random.h"

class GameSession;
namespace engine {
class Node;
}

/// Plays the game at random for a while: taps buttons a player could touch, drags the world,
/// waits. Every second of game time it checks what must always hold: coin and diamonds finite and
/// not negative, every level within what the configuration allows, no error logged, no frame
/// slower than the budget. The first violation stops the run and names the seed and the step.
class Monkey {
  public:
    struct Options {
        double seconds = 60;  // of game time
        std::uint64_t seed = 1;
        int stepsPerSecond = 60;
        /// The most one frame's simulation step may take, in milliseconds; 0 does not check it.
        double frameBudgetMs = 50;
    };
    struct Result {
        bool ok = true;
        /// On a violation: "seed 7, step 312 (tap Canvas/PanelLayer/Pre_Task/btnClose): coin is -5".
        std::string message;
        long steps = 0;
        long taps = 0;
        long frames = 0;
        double gameSeconds = 0;
        double worstFrameMs = 0;
    };

    Monkey(GameSession& session, Options options);
    Result run();

    /// What is wrong with the player's records against the configuration, or nullopt when all holds.
    static std::optional<std::string> checkRecords();
    /// The buttons a tap at their centre would reach: active, interactable, and the top-most
    /// catcher of the pointer there.
    static std::vector<engine::Node*> tappableButtons(GameSession& session);

  private:
    struct Step;
    Step nextStep();
    /// Plays `frames` frames; false (with `problem` set) as soon as a check fails.
    bool play(long frames, std::string& problem);
    bool frame(std::string& problem);
    bool check(std::string& problem);

    GameSession& session_;
    Options options_;
    engine::Random random_;
    Result result_;
    long framesSinceCheck_ = 0;
};

/// `orchard --headless --monkey SECONDS [--seed N]`: runs the monkey on a started session, prints
/// one line of figures; 0 when nothing was violated, 1 naming the seed and step otherwise.
int runMonkey(GameSession& session, const Monkey::Options& options);
