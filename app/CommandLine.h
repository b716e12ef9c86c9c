#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool lateGame = false;               // --late-game: start from the heaviest save (replaces the save!)
    bool skipTutorial = false;           // --skip-tutorial: finish the main guide as its skip button does
    bool showFps = false;                // --show-fps: the frame-time overlay (F3 toggles it in a window)
    std::optional<long> frames;          // --frames N: stop after N frames
    std::optional<double> seconds;       // --seconds S: stop after S seconds of game time
    std::optional<std::string> script;   // --script FILE: automation script
    std::optional<std::string> dataDir;  // --data-dir DIR: where the save lives
    std::optional<double> simulate;      // --simulate SECONDS: idle play report
    std::optional<std::string> reportJson;
    std::optional<double> balanceHours;  // --balance HOURS: greedy balance run
    std::optional<std::string> csv;      // --csv FILE: the balance run's milestones
    std::optional<std::string> plot;     // --plot FILE.svg: the balance run as a picture
    std::optional<long> stepsPerSecond;  // --steps-per-second N: fixed step of headless runs
    std::optional<std::string> screenshot;
    std::optional<std::string> assetDir;  // --assets DIR
    std::optional<unsigned long long> seed;
    std::optional<std::string> cloud;       // --cloud URL|off: the game's server, remembered in the save
    std::optional<double> monkey;           // --monkey SECONDS: random taps, drags and waits, with checks
    std::optional<double> frameBudgetMs;    // --frame-budget-ms MS: the monkey's slowest allowed frame
    std::optional<std::string> exportSave;  // --export-save FILE: the whole save as one JSON file
    std::optional<std::string> importSave;  // --import-save FILE: replaces the save (a backup is kept)
    std::optional<std::string> rateLevels;  // --rate-levels FILE: the mini-game levels' clear rates
    std::optional<long> deals;              // --deals N: deals per formation of --rate-levels
    bool levelEditor = false;               // --level-editor [FILE]: the mini-game's level editor
    std::optional<std::string> levelFile;   // the document the editor opens and saves

    /// Parses argv (without the program name). On a bad argument returns nullopt and sets `error`
    /// to a one-line message.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
