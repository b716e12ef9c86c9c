#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/sim/FlowReport.h"
#include "app/sim/SimulationRuns.h"
#include "app/sim/TutorialSkip.h"
#include "data/Data.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "framework/AnimatorEvent.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Island.h"
#include "world/WorldRegistry.h"
#include "world/WorldStats.h"

namespace {

// Coarse steps of a whole second keep days of play quick under the sanitizers; every worker,
// boatman and boat still walks, waits and delivers through its real states, only less often.
constexpr int kStepsPerSecond = 1;
constexpr double kDay = 24 * 3600;
constexpr int kDays = 2;
constexpr double kSampleSeconds = 600;

/// The work one frame does, counted rather than timed: what grows here grows every frame's cost.
struct FrameCost {
    std::size_t nodes = 0;
    std::size_t updatingComponents = 0;
    std::size_t eventHandlers = 0;
    std::size_t animatorListeners = 0;
    std::size_t tweens = 0;
    std::size_t loopActions = 0;
    std::size_t delayActions = 0;
    std::size_t todos = 0;
    std::size_t boats = 0;

    struct Field {
        const char* name;
        std::size_t FrameCost::*value;
    };
    static constexpr Field kFields[] = {
        {"nodes", &FrameCost::nodes},
        {"updating components", &FrameCost::updatingComponents},
        {"event handlers", &FrameCost::eventHandlers},
        {"animator listeners", &FrameCost::animatorListeners},
        {"tweens", &FrameCost::tweens},
        {"loop actions", &FrameCost::loopActions},
        {"delay actions", &FrameCost::delayActions},
        {"todo actions", &FrameCost::todos},
        {"boats", &FrameCost::boats},
    };

    void keepLargest(const FrameCost& o) {
        for (const Field& f : kFields) this->*f.value = std::max(this->*f.value, o.*f.value);
    }
};

template <class... Sinks>
std::size_t handlers(const Sinks&... sinks) {
    return (sinks.handlerCount() + ...);
}

std::size_t eventHandlerCount() {
    return handlers(Events::Changed_islandList, Events::Changed_boatNum, Events::Changed_boatNum_later,
                    Events::Changed_boatState, Events::Changed_skinList, Events::Changed_currentSkin,
                    Events::Update_Skin, Events::Changed_boatmannum, Events::Changed_boatSpeed,
                    Events::Changed_boatmanSpeed, Events::Changed_diamond, Events::Changed_coin,
                    Events::Changed_heroFragment, Events::Changed_level, Events::Changed_exp,
                    Events::Changed_dayAdNum, Events::Changed_dayLevelUpCount, Events::Changed_treeNumLv,
                    Events::Changed_workerNumLv, Events::Changed_fruitPriceLv, Events::Changed_stallLv,
                    Events::Changed_stallStar, Events::Changed_heroNum, Events::Changed_heroLevel,
                    Events::Changed_heroIsland, Events::Changed_task, Events::Changed_dayActive,
                    Events::Changed_language, Events::AdAddPowCompleted, Events::CongratulationGetPanelClose,
                    Events::AdBoxDispose, Events::HeroSendPanel_Open, Events::HeroSendPanel_Close,
                    Events::WorkerPutComplete, Events::BoatArriveIsland, Events::BoatmanPutBox,
                    Events::PanelAllClosed, Events::TipLeftTop, Events::HeroBuffPropLeftTop);
}

void countTree(const engine::Node& node, FrameCost& cost) {
    ++cost.nodes;
    cost.animatorListeners += AnimatorEvent::listenerCount(node);
    for (std::size_t i = 0; i < node.childCount(); ++i) countTree(*node.child(i), cost);
}

FrameCost measure(engine::Scene& scene) {
    FrameCost cost;
    countTree(scene.root(), cost);
    cost.updatingComponents = scene.updatingComponentCount();
    cost.eventHandlers = eventHandlerCount();
    cost.tweens = engine::TweenSystem::of(scene).activeCount();
    cost.loopActions = MainLoop::loopActionCount();
    cost.delayActions = MainLoop::delayActionCount();
    cost.todos = MainLoop::todoCount();
    cost.boats = BoatSailingManager::boats().size();
    return cost;
}

struct Totals {
    long boxesPut = 0;
    long boxesTaken = 0;
    long boxesDelivered = 0;
    double coinPaid = 0;
    long entriesTaken = 0;    // takes that found an entry in the box
    long entriesWaiting = 0;  // entries in the islands' boxes now
};

long entriesWaiting() {
    long n = 0;
    for (const auto& ref : WorldRegistry::islandList())
        if (const Pre_Island* island = ref.get()) n += static_cast<long>(island->boxList.size());
    return n;
}

Totals totals(const FlowReport& report, long entriesTaken) {
    Totals t;
    t.entriesTaken = entriesTaken;
    t.entriesWaiting = entriesWaiting();
    for (const auto& [id, island] : report.islands()) {
        t.boxesPut += island.boxesPut;
        t.boxesTaken += island.boxesTaken;
    }
    for (const auto& [id, boat] : report.boats()) {
        t.boxesDelivered += boat.boxesDelivered;
        t.coinPaid += boat.coinPaid;
    }
    return t;
}

/// Days of idle play from a new game of the shipped configuration (its tutorial skipped).
class LongRun : public ::testing::Test {
  protected:
    virtual bool lateGame() const { return false; }
    void SetUp() override {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 7;
        options.lateGame = lateGame();
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        session->step(1.0f / kStepsPerSecond);  // the boot
        // The late-game save has its tutorials done already.
        if (!lateGame()) {
            ASSERT_TRUE(finishMainTutorialAsSkipped());
        }
    }
    void TearDown() override {
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-long-run-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
};

TEST_F(LongRun, CoinBoxesAndFrameCostStaySoundOverDaysOfPlay) {
    FlowReport report;
    report.begin();
    // A boatman at an empty box takes nothing, and the report counts that take too.
    long entriesTaken = 0;
    WorldStats::instance().boatmanTook = [took = WorldStats::instance().boatmanTook, &entriesTaken](
                                             int boat, int island, double coin) {
        took(boat, island, coin);
        if (coin > 0) ++entriesTaken;
    };
    const double coinAtStart = Data::gameData.coin;
    const long waitingAtStart = entriesWaiting();

    struct Day {
        Totals totals;      // since the start
        double coin = 0;    // the purse at the day's end
        FrameCost largest;  // the most work any sampled frame of the day did
    };
    std::vector<Day> days;
    for (int d = 0; d < kDays; ++d) {
        Day day;
        for (double t = 0; t < kDay; t += kSampleSeconds) {
            playIdle(*session, kSampleSeconds, kStepsPerSecond);
            day.largest.keepLargest(measure(session->scene()));
        }
        day.totals = totals(report, entriesTaken);
        day.coin = Data::gameData.coin;
        days.push_back(day);
    }
    report.end(kDays * kDay);

    EXPECT_NEAR(session->scene().time(), kDays * kDay + 1.0 / kStepsPerSecond, 1e-6)
        << "game time stays exact over days of whole steps";
    ASSERT_FALSE(report.boats().empty());
    for (const auto& [id, island] : report.islands()) EXPECT_GT(island.boxesTaken, 0) << "island " << id;

    Totals before;
    double coinBefore = coinAtStart;
    for (int d = 0; d < kDays; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        const Totals& t = days[d].totals;
        const long deliveredToday = t.boxesDelivered - before.boxesDelivered;
        EXPECT_TRUE(std::isfinite(days[d].coin));
        // Every coin earned is a delivery's payment, and nothing is paid twice or lost.
        EXPECT_NEAR(days[d].coin - coinAtStart, t.coinPaid, 1e-9 * std::max(1.0, t.coinPaid));
        EXPECT_GT(days[d].coin, coinBefore) << "an idle day earns";
        // Boxes flow one way: put, taken aboard, delivered; what waits in between stays small.
        EXPECT_LE(t.boxesTaken, t.boxesPut);
        EXPECT_LE(t.boxesDelivered, t.boxesTaken);
        EXPECT_EQ(waitingAtStart + t.boxesPut - t.entriesTaken, t.entriesWaiting)
            << "every entry put is in a box or was taken, once";
        EXPECT_LE(t.boxesTaken - t.boxesDelivered, 20) << "boxes pile up in the boatmen's hands";
        if (d > 0) {
            // Idle play settles into a rhythm: a later day delivers as much as the first.
            const long firstDay = days[0].totals.boxesDelivered;
            EXPECT_NEAR(static_cast<double>(deliveredToday), static_cast<double>(firstDay),
                        0.05 * static_cast<double>(firstDay));
            for (const FrameCost::Field& f : FrameCost::kFields) {
                const std::size_t first = days[0].largest.*f.value;
                const std::size_t now = days[d].largest.*f.value;
                EXPECT_LE(now, first + first / 20 + 2) << f.name << " grows day by day";
            }
        }
        before = t;
        coinBefore = days[d].coin;
    }
}

/// Hours of idle play of the heaviest save: every island at its top levels, every boat out.
class LateGameLongRun : public LongRun {
  protected:
    bool lateGame() const override { return true; }
};

TEST_F(LateGameLongRun, FrameCostStaysFlatWhileTheBoxesFillUp) {
    constexpr int kQuarters = 4;
    constexpr double kQuarterSeconds = 2 * 3600;
    std::vector<FrameCost> largest(kQuarters);
    std::vector<std::size_t> entries;
    for (int q = 0; q < kQuarters; ++q) {
        for (double t = 0; t < kQuarterSeconds; t += kSampleSeconds) {
            playIdle(*session, kSampleSeconds, kStepsPerSecond);
            largest[q].keepLargest(measure(session->scene()));
        }
        entries.push_back(static_cast<std::size_t>(entriesWaiting()));
    }
    // At the top levels the workers fill the boxes faster than the boats empty them, and a box has
    // no capacity: the one list that grows with the hours played. Its sum stays a fresh sum.
    EXPECT_GT(entries.back(), entries.front()) << "the boxes fill up";
    for (const auto& ref : WorldRegistry::islandList())
        if (const Pre_Island* island = ref.get()) {
            double fresh = 0;
            for (double entry : island->boxList) fresh += entry;
            EXPECT_NEAR(island->boxSum(), fresh, 1e-12 * fresh) << "island " << island->id;
        }
    // Everything else the frames walk stays as large as in the first hours.
    for (int q = 1; q < kQuarters; ++q)
        for (const FrameCost::Field& f : FrameCost::kFields) {
            const std::size_t first = largest[0].*f.value;
            const std::size_t now = largest[q].*f.value;
            EXPECT_LE(now, first + first / 20 + 2)
                << f.name << " grows hour by hour (quarter " << q + 1 << ")";
        }
}

}  // namespace
