#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/ThrowawayDataDir.h"

/// The whole game for one run: wires the platform services, loads the scene, boots and runs it
/// headless or in a window as the command line asks.
class GameApp {
  public:
    explicit GameApp(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}
    /// The process exit code: 0 done, 1 a failed run (a script expectation, a load error), 2 bad input.
    int run();

  private:
    int runHeadless();
    int runSimulation();
    GameSession::Options sessionOptions() const;
    /// Headless runs and simulations keep their save in a throw-away folder unless --data-dir
    /// names one, so they never touch the player's own. False (with a message) when it cannot be made.
    bool keepSaveAsideUnlessNamed();

    CommandLine commandLine_;
    ThrowawayDataDir throwaway_;  // outlives every session of the run
};
