#include "app/sim/SimulationRuns.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "app/GameSession.h"
#include "app/sim/FlowReport.h"
#include "app/sim/GreedyPlayer.h"
#include "app/sim/TutorialSkip.h"
#include "data/Data.h"
#include "engine/core/Node.h"
#include "world/Pre_Island.h"
#include "world/WorldRegistry.h"

namespace {

constexpr double kPlayerThinkSeconds = 1.0;  // how often the greedy player looks at the shop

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

bool writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string clockText(double seconds) {
    char text[32];
    const long s = static_cast<long>(seconds);
    std::snprintf(text, sizeof text, "%ldd %02ld:%02ld:%02ld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

long playIdle(GameSession& session, double seconds, int stepsPerSecond) {
    const float dt = 1.0f / static_cast<float>(stepsPerSecond);
    const auto steps = static_cast<long>(seconds * stepsPerSecond + 0.5);
    for (long i = 0; i < steps; ++i) {
        session.step(dt);
        if ((i + 1) % stepsPerSecond == 0) pressShownWorkerButtons();
    }
    return steps;
}

int runIdleSimulation(GameSession& session, double seconds, int stepsPerSecond,
                      const std::optional<std::string>& reportJson) {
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

int runBalanceSimulation(GameSession& session, double hours, int stepsPerSecond,
                         const std::optional<std::string>& csv,
                         const std::optional<std::string>& reportJson) {
    struct Milestone {
        std::string what;
        double seconds;
    };
    std::vector<Milestone> milestones;
    double now = 0;
    long purchases = 0;
    GreedyPlayer player([&](const GreedyPlayer::Purchase& p) {
        ++purchases;
        if (p.what.rfind("island ", 0) == 0 && p.what.find(' ', 7) == std::string::npos)
            milestones.push_back({p.what + " opens", now});
        if (p.what.rfind("level ", 0) == 0) milestones.push_back({"player " + p.what, now});
    });

    const auto started = std::chrono::steady_clock::now();
    bootAndSkipTutorial(session, stepsPerSecond);
    milestones.push_back({"island 1 opens", 0});
    const double total = hours * 3600;
    double nextProgress = 3600;
    while (now < total) {
        playIdle(session, kPlayerThinkSeconds, stepsPerSecond);
        now += kPlayerThinkSeconds;
        player.act();
        if (now >= nextProgress) {
            std::fprintf(stderr, "  %s of play, level %d, %zu islands, %.0f s real time\n",
                         clockText(now).c_str(), Data::gameData.level, Data::gameData.islandList.size(),
                         secondsSince(started));
            nextProgress += 3600;
        }
    }

    std::printf("%-22s %14s %12s\n", "milestone", "game time", "hours");
    std::string csvText = "milestone,seconds,hours\n";
    nlohmann::json json = nlohmann::json::array();
    for (const Milestone& m : milestones) {
        std::printf("%-22s %14s %12.2f\n", m.what.c_str(), clockText(m.seconds).c_str(), m.seconds / 3600);
        csvText += m.what + "," + std::to_string(static_cast<long>(m.seconds)) + "," +
                   std::to_string(m.seconds / 3600) + "\n";
        json.push_back({{"milestone", m.what}, {"seconds", m.seconds}});
    }
    std::printf("%ld purchases in %.1f h of play (%.0f s real time); coin now %.4g\n", purchases, hours,
                secondsSince(started), Data::gameData.coin);
    if (csv && !writeText(*csv, csvText)) {
        std::fprintf(stderr, "orchard: cannot write %s\n", csv->c_str());
        return 1;
    }
    if (reportJson && !writeText(*reportJson, json.dump(2) + "\n")) {
        std::fprintf(stderr, "orchard: cannot write %s\n", reportJson->c_str());
        return 1;
    }
    return 0;
}
