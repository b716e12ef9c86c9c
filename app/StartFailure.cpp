/*
 * Turns a failed start or a failed final save into a line on standard error and the matching exit
 * code.
 */
#include "app/StartFailure.h"

#include <cstdio>

int reportStartFailure(const GameSession& session, const std::string& error, const std::string& assetDir) {
    switch (session.startProblem()) {
        case GameSession::StartProblem::DataDirInUse:
            std::fprintf(stderr, "orchard: %s\n", error.c_str());
            return ExitCode::kBadInput;
        case GameSession::StartProblem::NewerSave:
            std::fprintf(stderr, "orchard: %s\n", error.c_str());
            return ExitCode::kNewerSave;
        // `None` shares the general failure, so calling this without a recorded problem still
        // returns a nonzero code.
        case GameSession::StartProblem::None:
        case GameSession::StartProblem::Failed:
            break;
    }
    // The errors begin on a new line because `start` may report several.
    std::fprintf(stderr, "orchard: the game cannot start (assets in %s):\n%s\n", assetDir.c_str(),
                 error.c_str());
    return ExitCode::kFailed;
}

int reportUnsavedProgress(GameSession& session) {
    const auto problem = session.finishSaving();
    if (!problem) return 0;
    std::fprintf(stderr, "orchard: progress is not being saved: %s\n", problem->detail.c_str());
    return ExitCode::kFailed;
}
