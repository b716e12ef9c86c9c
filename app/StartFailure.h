#pragma once

#include <string>

#include "app/GameSession.h"

/// Exit codes of the game, besides 0 for a run that went as asked.
namespace ExitCode {
inline constexpr int kFailed = 1;     // a failed run: a script expectation, a load error, an unsaved end
inline constexpr int kBadInput = 2;   // bad arguments or script, or the data directory is in use
inline constexpr int kNewerSave = 3;  // the save was written by a newer version and is left alone
}  // namespace ExitCode

/// Makes the session's saves durable; when they cannot be, says so on standard error and returns
/// the failed-run code (the run must not look successful while its progress is lost), else 0.
int reportUnsavedProgress(GameSession& session);

/// Says why `session` could not start, on standard error, and returns the exit code for it.
int reportStartFailure(const GameSession& session, const std::string& error, const std::string& assetDir);
