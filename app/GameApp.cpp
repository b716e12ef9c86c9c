/*
 * Runs the game once in the mode the command line chose and turns the outcome into the process
 * exit code. run() hands save transfers, the level editor and level rating to their own functions;
 * the other modes play a GameSession, whose settings all come from sessionOptions(). Simulations
 * and headless runs first call keepSaveAsideUnlessNamed(), because sessionOptions() reads the
 * folder it creates. After that they start the session, step it, write the pictures or reports
 * asked for and finish by checking that progress was saved.
 */
#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "app/SaveTransferRun.h"
#include "app/StartFailure.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/Monkey.h"
#include "app/automation/SessionScriptHost.h"
#include "app/display/FrameReport.h"
#include "app/display/OffscreenShooter.h"
#include "app/display/WindowedRun.h"
#include "app/minigame/LevelEditorRun.h"
#include "app/minigame/LevelRatingRun.h"
#include "app/sim/SimulationRuns.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace {

constexpr long kDefaultStepsPerSecond = 60;
// Balance runs cover hours, so they take coarser steps: one game hour is 36000 steps at 10 per
// second, against 216000 at 60.
constexpr long kDefaultBalanceStepsPerSecond = 10;
// At the default 60 steps per second this is one second of game time.
constexpr long kDefaultHeadlessFrames = 60;
constexpr long kDefaultDeals = 1000;  // per formation of --rate-levels

/// Reads and parses the script named on the command line; exit code 2 on failure.
std::optional<AutomationScript> loadScript(const std::string& file, std::string& error) {
    // An unreadable file and a script that does not parse both come back as nullopt with `error`
    // set, so the caller needs a single check.
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return AutomationScript::parse(text.str(), file, error);
}

std::size_t countNodes(const engine::Node& node) {
    // Starts at 1 for the node itself, so a root with two childless children gives 3.
    std::size_t n = 1;
    for (std::size_t i = 0; i < node.childCount(); ++i) n += countNodes(*node.child(i));
    return n;
}

}  // namespace

int GameApp::run() {
    // The order matters where options overlap: the special runs come before the simulation and
    // headless tests, so `--headless --rate-levels FILE` rates levels instead of playing the game.
    if (commandLine_.exportSave) return runSaveExport(commandLine_);
    if (commandLine_.importSave) return runSaveImport(commandLine_);
    if (commandLine_.levelEditor) {
        LevelEditorOptions editor;
        editor.file = commandLine_.levelFile;
        // Taken from sessionOptions() so that the default asset folder is the one a played session
        // would use.
        editor.assetDir = sessionOptions().assetDir;
        if (commandLine_.dataDir) editor.dataDir = *commandLine_.dataDir;
        editor.screenshot = commandLine_.screenshot;
        editor.seconds = commandLine_.seconds.value_or(1.0);
        return runLevelEditor(editor);
    }
    if (commandLine_.rateLevels) {
        GameSession::Options options = sessionOptions();
        // The seed falls back to 1, not to a random one, so two ratings without --seed start from
        // the same seed.
        return runLevelRating(*commandLine_.rateLevels,
                              static_cast<int>(commandLine_.deals.value_or(kDefaultDeals)),
                              commandLine_.seed.value_or(1), options.assetDir);
    }
    if (commandLine_.simulate || commandLine_.balanceHours) return runSimulation();
    // A screenshot asks for the headless path even without --headless: the picture is rendered
    // offscreen and no window is opened.
    if (commandLine_.headless || commandLine_.screenshot) return runHeadless();
    // No throw-away folder is made on this path, so a windowed run without --data-dir leaves the
    // choice of save folder to the session's defaults.
    return runWindowed(sessionOptions(), {commandLine_.showFps, commandLine_.reportJson});
}

bool GameApp::keepSaveAsideUnlessNamed() {
    // A folder named by the player is used as it is, and nothing temporary is created.
    if (commandLine_.dataDir) return true;
    std::string error;
    if (!throwaway_.create(error)) {
        std::fprintf(stderr, "orchard: %s\n", error.c_str());
        return false;
    }
    // One line, so that a run which meant to keep its save notices in time.
    std::fprintf(stderr,
                 "orchard: no --data-dir, so the player's save is left alone: this run keeps its own in a "
                 "throw-away folder, removed at exit: %s\n",
                 throwaway_.path()->c_str());
    return true;
}

GameSession::Options GameApp::sessionOptions() const {
    GameSession::Options options;
    if (commandLine_.assetDir) options.assetDir = *commandLine_.assetDir;
    if (commandLine_.dataDir)
        options.dataDir = *commandLine_.dataDir;
    else if (throwaway_.path())
        options.dataDir = *throwaway_.path();
    // Left empty when --seed was not given; GameSession then seeds itself from the clock.
    options.seed = commandLine_.seed;
    options.lateGame = commandLine_.lateGame;
    options.skipTutorial = commandLine_.skipTutorial;
    options.cloudUrl = commandLine_.cloud;
    return options;
}

int GameApp::runSimulation() {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    // Must come before sessionOptions() is read, or the session would be given no data directory
    // and could open the player's own save.
    if (!keepSaveAsideUnlessNamed()) return 1;
    GameSession session(sessionOptions());
    std::string error;
    if (!session.start(error)) return reportStartFailure(session, error, sessionOptions().assetDir.string());
    if (commandLine_.simulate) {
        const int code =
            runIdleSimulation(session, *commandLine_.simulate,
                              static_cast<int>(commandLine_.stepsPerSecond.value_or(kDefaultStepsPerSecond)),
                              commandLine_.reportJson);
        // A failure of the run itself keeps its exit code; unsaved progress is looked at after a
        // run that returned 0.
        return code ? code : reportUnsavedProgress(session);
    }
    BalanceRunOptions balance;
    balance.hours = *commandLine_.balanceHours;
    balance.stepsPerSecond =
        static_cast<int>(commandLine_.stepsPerSecond.value_or(kDefaultBalanceStepsPerSecond));
    balance.csv = commandLine_.csv;
    balance.reportJson = commandLine_.reportJson;
    balance.plot = commandLine_.plot;
    const int code = runBalanceSimulation(session, balance);
    return code ? code : reportUnsavedProgress(session);
}

int GameApp::runHeadless() {
    std::optional<AutomationScript> script;
    // The script is read before any folder or session exists, so a wrong file name ends the run
    // with code 2 and leaves nothing behind.
    if (commandLine_.script) {
        std::string error;
        script = loadScript(*commandLine_.script, error);
        if (!script) {
            std::fprintf(stderr, "orchard: %s\n", error.c_str());
            return 2;
        }
    }
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    if (!keepSaveAsideUnlessNamed()) return 1;

    // A local copy, because the seed may be filled in below. It has to be complete before the
    // session is built from it, and the monkey then reads the same seed back.
    GameSession::Options options = sessionOptions();
    // A monkey run can always be played again: its seed is the game's seed too.
    if (commandLine_.monkey && !options.seed) options.seed = engine::Random::fromEntropy().range(0, 1 << 30);
    GameSession session(options);
    // Uses the session's resources, so it is declared after the session and destroyed before it.
    OffscreenShooter shooter(session.resources());
    std::string error;
    // A picture is wanted: text layout must use the real font from the first frame on, or what
    // was laid out before the first picture (a tip fitted to its text) is measured by the estimate.
    const bool picturesWanted = commandLine_.screenshot || (script && script->takesScreenshots());
    if (picturesWanted && !shooter.prepare(error)) {
        std::fprintf(stderr, "orchard: cannot render offscreen: %s\n", error.c_str());
        return 1;
    }
    // Comes after the shooter is prepared, since starting the session loads the scene and its
    // texts.
    if (!session.start(error)) return reportStartFailure(session, error, sessionOptions().assetDir.string());
    const int stepsPerSecond = static_cast<int>(commandLine_.stepsPerSecond.value_or(kDefaultStepsPerSecond));
    if (commandLine_.monkey) {
        Monkey::Options monkey;
        monkey.seconds = *commandLine_.monkey;
        monkey.seed = *options.seed;
        monkey.stepsPerSecond = stepsPerSecond;
        if (commandLine_.frameBudgetMs) monkey.frameBudgetMs = *commandLine_.frameBudgetMs;
        return runMonkey(session, monkey);
    }
    // Frame times of a stepped run are the real time each step took; the picture shows them.
    engine::FrameStats frameStats;
    const auto overlayLine = [&] { return commandLine_.showFps ? frameStats.line() : std::string(); };
    SessionScriptHost host(session, stepsPerSecond, [&](const std::string& file, std::string& shotError) {
        return shooter.shoot(session.scene(), file, shotError, overlayLine());
    });
    host.onFrameTimed([&](double seconds) {
        if (host.frames() > 1) frameStats.add(seconds);  // the first frame runs the boot
    });
    if (script) {
        // The script steps the game through the host, so its frames are in host.frames() as well.
        // A failed expectation returns here, before any final picture or report is written.
        auto result = ScriptRunner(host, *commandLine_.script).run(*script, stdout);
        if (!result.ok) {
            std::fprintf(stderr, "orchard: %s\n", result.message.c_str());
            return 1;
        }
    }
    // After a script no more frames are run unless --frames or --seconds asks for them; without a
    // script there is always a final stretch, 60 frames by default.
    if (commandLine_.frames || commandLine_.seconds || !script) {
        long frames = kDefaultHeadlessFrames;
        if (commandLine_.frames) frames = *commandLine_.frames;
        // Seconds win over --frames when both are given: `--seconds 1.5` at 60 steps per second is
        // 90 frames.
        if (commandLine_.seconds) frames = std::lround(*commandLine_.seconds * stepsPerSecond);
        host.stepFrames(frames);
    }
    if (commandLine_.screenshot &&
        !shooter.shoot(session.scene(), *commandLine_.screenshot, error, overlayLine())) {
        std::fprintf(stderr, "orchard: %s\n", error.c_str());
        return 1;
    }
    // The label is fixed because parse() lets a report through to this point only together with
    // --screenshot.
    if (commandLine_.reportJson &&
        !writeFrameReport(frameStats, "screenshot", *commandLine_.reportJson, error)) {
        std::fprintf(stderr, "orchard: %s\n", error.c_str());
        return 1;
    }
    std::printf("orchard headless: %ld frames, %.2f s of game time, %zu nodes%s\n", host.frames(),
                session.scene().time(), countNodes(session.scene().root()), script ? ", script passed" : "");
    // Asked last, when the stepping is done, so that a run whose progress could not be written
    // does not end as a success.
    return reportUnsavedProgress(session);
}
