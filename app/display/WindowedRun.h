#pragma once

#include "app/GameSession.h"

/// Plays the game in a window until the player closes it: SDL events become pointer events, the
/// scene steps with the real frame time and is drawn at the window's pixel size with vsync.
/// Returns the process exit code; with no display it says so in one line and returns 1.
int runWindowed(const GameSession::Options& options);
