#pragma once

#include <optional>
#include <string>

class GameSession;

/// Steps `seconds` of game time at a fixed `stepsPerSecond`, pressing each island's worker button
/// once a second when it shows (all an idle player does). Returns the frames stepped.
long playIdle(GameSession& session, double seconds, int stepsPerSecond);

/// Plays an idle player (no taps) for `seconds` of game time at a fixed step and prints what the
/// world produced; writes it as JSON too when `reportJson` is given. The session must be started.
int runIdleSimulation(GameSession& session, double seconds, int stepsPerSecond,
                      const std::optional<std::string>& reportJson);

struct BalanceRunOptions {
    double hours = 1;
    int stepsPerSecond = 10;
    std::optional<std::string> csv;         // the milestones as CSV
    std::optional<std::string> reportJson;  // the milestones as JSON
    std::optional<std::string> plot;        // islands, level and coin per hour over time, as SVG
};

/// Plays the greedy player for `options.hours` of game time and prints when each island opened and
/// each player level was reached, as a table, then the first upgrade and the longest wait between
/// two purchases; writes the files `options` names.
int runBalanceSimulation(GameSession& session, const BalanceRunOptions& options);
