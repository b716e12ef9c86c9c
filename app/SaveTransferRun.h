#pragma once

#include "app/CommandLine.h"

/// `--export-save FILE` and `--import-save FILE`: runs of their own on the save in the data
/// directory (the player's own unless `--data-dir` names another), with no game played. They hold
/// the data directory's lock like a game does, so they never write under a running game.
/// Exit codes as the game's: 0 done, 1 failed, 2 bad input (a refused import file, a directory in
/// use), 3 a save written by a newer version.
int runSaveExport(const CommandLine& commandLine);
int runSaveImport(const CommandLine& commandLine);
