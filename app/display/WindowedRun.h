#pragma once

#include <optional>
#include <string>

#include "app/GameSession.h"

/// What a windowed run shows and reports besides the game.
struct WindowedRunOptions {
    bool showFps = false;                   // the frame-time overlay starts shown; F3 toggles it
    std::optional<std::string> reportJson;  // the frame statistics written here at exit
};

/// Plays the game in a window until the player closes it: SDL events become pointer events, the
/// scene steps with the real frame time and is drawn at the window's pixel size with vsync.
/// Returns the process exit code; with no display it says so in one line and returns 1.
int runWindowed(const GameSession::Options& options, const WindowedRunOptions& run = {});
