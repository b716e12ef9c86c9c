/*
 * Drives a game session in fixed steps without waiting for real time, either left idle or with a
 * greedy player buying. Both runs boot with one frame, finish the tutorial and then advance
 * through playIdle. The idle run brackets that with a FlowReport. The balance run alternates one
 * second of play with one turn of the player, while callbacks feed purchases and coin gains into a
 * BalanceLog that the tables, files and plot are made from. Results go to stdout, progress and
 * write errors to stderr.
 */
#include "app/sim/SimulationRuns.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

#include "app/GameSession.h"
#include "app/sim/BalanceLog.h"
#include "app/sim/BalancePlot.h"
#include "app/sim/FlowReport.h"
#include "app/sim/GreedyPlayer.h"
#include "app/sim/TutorialSkip.h"
#include "config/Config.h"
#include "data/Data.h"
#include "engine/core/Node.h"
#include "framework/Events.h"
#include "world/Pre_Island.h"
#include "world/WorldRegistry.h"

namespace {

constexpr double kPlayerThinkSeconds = 1.0;  // how often the greedy player looks at the shop
constexpr double kPlotSamples = 300;

/// An island without a hero sends its workers only when the player presses its worker button,
/// which pops up when a tree is ripe: even an idle player does that much. Pressing it runs the
/// button's own action.
void pressShownWorkerButtons() {
    for (const auto& ref : WorldRegistry::islandList()) {
        Pre_Island* island = ref.get();
        engine::Node* button = island ? island->btn_dispatchWorker.get() : nullptr;
        if (button && button->activeInHierarchy() && island->isOpen()) island->dispatchWorkerToTree();
    }
}

/// The first frame runs the boot; an unfinished tutorial is then skipped as its button does.
void bootAndSkipTutorial(GameSession& session, int stepsPerSecond) {
    session.step(1.0f / static_cast<float>(stepsPerSecond));
    finishMainTutorialAsSkipped();
}

// Replaces the file's content. A path that cannot be opened leaves the stream failed, so nothing
// is written and the result is false.
bool writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out);
}

/// Processor time of the whole process: unlike real time it does not grow when the machine is busy.
double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The steady clock is not moved by changes to the system time, so a long run still gets a true
// duration.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// "45 s", "12 min 05 s", "1 h 51 min".
std::string durationText(double seconds) {
    char text[48];
    // Rounding comes before the choice of form, so 59.6 becomes 60 and reads "1 min 00 s", not "60
    // s". From an hour up the seconds are dropped: 6719 reads "1 h 51 min".
    const long s = std::lround(seconds);
    if (s < 60)
        std::snprintf(text, sizeof text, "%ld s", s);
    else if (s < 3600)
        std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s / 60 % 60);
    return text;
}

std::string clockText(double seconds) {
    char text[32];
    // Fractions are cut, not rounded, so the time shown is never ahead of the game. 93784 s gives
    // "1d 02:03:04".
    const long s = static_cast<long>(seconds);
    std::snprintf(text, sizeof text, "%ldd %02ld:%02ld:%02ld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

long playIdle(GameSession& session, double seconds, int stepsPerSecond) {
    const float dt = 1.0f / static_cast<float>(stepsPerSecond);
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s at 10 steps a second is 2.5,
    // which becomes 3 frames.
    const auto steps = static_cast<long>(seconds * stepsPerSecond + 0.5);
    for (long i = 0; i < steps; ++i) {
        session.step(dt);
        // The count starts afresh on each call, so a call shorter than a second never presses a
        // button. At 10 steps a second the presses come after frames 10, 20 and so on.
        if ((i + 1) % stepsPerSecond == 0) pressShownWorkerButtons();
    }
    return steps;
}

int runIdleSimulation(GameSession& session, double seconds, int stepsPerSecond,
                      const std::optional<std::string>& reportJson) {
    // Real time is taken from before the boot, so the printed speed includes the boot and the
    // tutorial skip, while the report begins only after them.
    const auto started = std::chrono::steady_clock::now();
    bootAndSkipTutorial(session, stepsPerSecond);
    FlowReport report;
    report.begin();
    playIdle(session, seconds, stepsPerSecond);
    report.end(seconds);
    const double wall = secondsSince(started);
    std::printf("%s", report.toText().c_str());
    std::printf("simulated %.0f s in %.2f s of real time (%.0fx)\n", seconds, wall,
                wall > 0 ? seconds / wall : 0.0);
    if (reportJson && !writeText(*reportJson, report.toJson().dump(2) + "\n")) {
        std::fprintf(stderr, "orchard: cannot write %s\n", reportJson->c_str());
        return 1;
    }
    return 0;
}

int runBalanceSimulation(GameSession& session, const BalanceRunOptions& options) {
    BalanceLog log;
    // Game time in seconds since the tutorial was finished; the boot frame is not counted. The
    // purchase callback captures it by reference, so each purchase gets the time at which it
    // happens.
    double now = 0;
    long purchases = 0;
    GreedyPlayer player([&](const GreedyPlayer::Purchase& p) {
        ++purchases;
        log.purchase(now, p.what);
    });
    // Income, not the purse: what the greedy player spends does not lower it.
    ScopedConnection income = Events::Changed_coin.connect([&log](double change) {
        if (change > 0) log.income(change);
    });

    const auto started = std::chrono::steady_clock::now();
    const int stepsPerSecond = options.stepsPerSecond;
    bootAndSkipTutorial(session, stepsPerSecond);
    log.milestone(0, "island 1 opens");
    const double total = options.hours * 3600;
    // About 300 points on the plot, never closer than a minute apart.
    const double sampleEvery = std::max(60.0, std::round(total / kPlotSamples));
    log.sample(0, static_cast<int>(Data::gameData.islandList.size()), Data::gameData.level);
    // A 50 h run samples every 180000 / 300 = 600 s. A 1 h run would get 12 s, is held at 60, and
    // so yields 61 points with the one at 0.
    double nextSample = sampleEvery;
    double nextProgress = 3600;
    double processorAtLastProgress = processorSeconds();
    while (now < total) {
        playIdle(session, kPlayerThinkSeconds, stepsPerSecond);
        now += kPlayerThinkSeconds;
        // The player acts after the second has been played and counted, so its purchases carry the
        // time at the end of that second.
        player.act();
        // The second condition adds a point at the very end when the run is no multiple of the
        // interval: 90 s sampled every 60 gives points at 60 and 90.
        if (now >= nextSample || now >= total) {
            log.sample(now, static_cast<int>(Data::gameData.islandList.size()), Data::gameData.level);
            nextSample += sampleEvery;
        }
        if (now >= nextProgress) {
            const double processor = processorSeconds();
            std::fprintf(stderr,
                         "  %s of play, level %d, %zu islands, %.0f s real time, %.2f s processor time for "
                         "this hour\n",
                         clockText(now).c_str(), Data::gameData.level, Data::gameData.islandList.size(),
                         secondsSince(started), processor - processorAtLastProgress);
            // Moving the mark makes the next processor figure cover one hour of play only, whereas
            // the real time beside it counts from the start of the run.
            processorAtLastProgress = processor;
            nextProgress += 3600;
        }
    }

    std::printf("%-22s %14s %12s\n", "milestone", "game time", "hours");
    std::string csvText = "milestone,seconds,hours\n";
    nlohmann::json json = nlohmann::json::array();
    for (const BalanceLog::Milestone& m : log.milestones()) {
        std::printf("%-22s %14s %12.2f\n", m.what.c_str(), clockText(m.seconds).c_str(), m.seconds / 3600);
        // Names go in unquoted, so a milestone name must not hold a comma. Seconds are cut to
        // whole numbers here, while the JSON keeps the fraction.
        csvText += m.what + "," + std::to_string(static_cast<long>(m.seconds)) + "," +
                   std::to_string(m.seconds / 3600) + "\n";
        json.push_back({{"milestone", m.what}, {"seconds", m.seconds}});
    }
    std::printf("%ld purchases in %.1f h of play (%.0f s real time); coin now %.4g\n", purchases,
                options.hours, secondsSince(started), Data::gameData.coin);
    if (auto first = log.firstUpgrade())
        std::printf("first upgrade: %s at %s\n", first->what.c_str(), clockText(first->seconds).c_str());
    else
        std::printf("first upgrade: none\n");
    if (auto wait = log.longestWait())
        std::printf("longest wait between purchases: %s, ended by %s at %s\n",
                    durationText(wait->seconds).c_str(), wait->endedBy.c_str(),
                    clockText(wait->endsAt).c_str());
    // The files are written in turn, CSV, JSON, then plot, and the first failure returns at once,
    // leaving the later ones unwritten. The tables are already printed by then.
    if (options.csv && !writeText(*options.csv, csvText)) {
        std::fprintf(stderr, "orchard: cannot write %s\n", options.csv->c_str());
        return 1;
    }
    if (options.reportJson && !writeText(*options.reportJson, json.dump(2) + "\n")) {
        std::fprintf(stderr, "orchard: cannot write %s\n", options.reportJson->c_str());
        return 1;
    }
    const int islandCount = Config::data ? static_cast<int>(Config::data->Island.size()) : 0;
    if (options.plot &&
        !writeText(*options.plot, balancePlotSvg(log.samples(), options.hours, islandCount))) {
        std::fprintf(stderr, "orchard: cannot write %s\n", options.plot->c_str());
        return 1;
    }
    return 0;
}
