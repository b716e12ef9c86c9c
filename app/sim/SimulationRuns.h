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

/// Plays the greedy player for `hours` of game time and prints when each island opened and each
/// player level was reached, as a table, and as CSV into `csv` when given.
int runBalanceSimulation(GameSession& session, double hours, int stepsPerSecond,
                         const std::optional<std::string>& csv, const std::optional<std::string>& reportJson);
