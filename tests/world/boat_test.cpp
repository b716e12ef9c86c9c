/*
 * Runs the boats over the main scene and checks their route, stops, cooldown, crew, sales and
 * speed. Boats are released by a regular tick, sail from stop to stop, send boatmen out to an
 * island's box while they stand there, and cool down hidden at the end of the route. The tests
 * either step game time until a state appears or set the boat's fields directly and call one
 * method. The record must be filled before boot loads the scene, since the number of boats and the
 * open islands are read from it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "framework/Events.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Boatman.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Wharf.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

class BoatTest : public ::testing::Test {
  protected:
    // Opens the given islands and creates the boats, then steps once so that they are registered
    // before they are collected. The ids count from 1, while the island indexes used elsewhere
    // count from 0.
    void boot(std::vector<int> openIds, int boats = 1) {
        for (int id : openIds) {
            IslandData d;
            d.id = id;
            Data::gameData.islandList.push_back(d);
        }
        Data::gameData.boatNum = boats;
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();
        list = BoatSailingManager::boats();
        ASSERT_EQ(static_cast<int>(list.size()), boats);
    }
    /// Keeps the island's trees from ever ripening, so its box only holds what a test puts.
    void stopGrowth(int idx) {
        // A cooldown of 1e9 s cannot run out within a test, so no tree adds an entry to the box.
        for (auto& t : WorldRegistry::island(idx)->treeList)
            if (t) t->cd = 1e9f;
    }

    WorldHarness w;
    // Plain pointers to boats owned by the scene, collected once in boot. Boats bought later are
    // not in here and have to be fetched from the manager again.
    std::vector<Pre_Boat*> list;
};

TEST_F(BoatTest, TheRouteIsReadSortedByHeightWithSixBerthsAtEveryStop) {
    boot({1});
    const auto& rt = Data::runTimeData;
    ASSERT_GE(rt.boatPositionList.size(), 8u);
    ASSERT_EQ(rt.boatRotationList.size(), rt.boatPositionList.size());
    ASSERT_EQ(rt.boatStopList.size(), rt.boatPositionList.size());
    int stops = 0;
    // The three route lists run in parallel, so one index gives a point's position, rotation and
    // berths. A point with no berths is one the boats only sail through.
    for (std::size_t i = 0; i < rt.boatPositionList.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(rt.boatPositionList[i - 1].y, rt.boatPositionList[i].y);
        }
        EXPECT_GE(rt.boatRotationList[i], -180.f);
        EXPECT_LE(rt.boatRotationList[i], 180.f);
        if (!rt.boatStopList[i].empty()) {
            ++stops;
            EXPECT_EQ(rt.boatStopList[i].size(), 6u);
        }
    }
    EXPECT_EQ(stops, 7);
    EXPECT_TRUE(rt.boatStopList.back().empty());
    EXPECT_FALSE(WorldRegistry::boatRoad()->activeSelf()) << "the road markers are hidden after reading";
    EXPECT_GT(rt.boatMoveSpeed, 0.f);
}

TEST_F(BoatTest, ABoatStopsAtOpenIslandsSailsPastLockedOnesAndCoolsDownAtTheEnd) {
    boot({1});
    stopGrowth(0);
    Pre_Boat* boat = list[0];
    EXPECT_EQ(boat->state, BoatState::Waiting);
    EXPECT_FALSE(boat->node().activeSelf());
    ASSERT_TRUE(w.stepUntil([&] { return boat->state == BoatState::Moving; }, 1.2f))
        << "first tick after 1 s";
    // A boat that has just set off has no stop behind it and stands at -1; index 0 is the first
    // island.
    EXPECT_EQ(boat->currentStopIslandIdx, -1);
    ASSERT_TRUE(w.stepUntil([&] { return boat->currentStopIslandIdx == 0; }, 10)) << "past the wharf stop";
    ASSERT_TRUE(w.stepUntil([&] { return boat->stopLessTm > 0; }, 10));
    EXPECT_EQ(boat->currentIsland.get(), WorldRegistry::island(0));
    // The second island is locked: the boat passes it without stopping, then ends the route.
    ASSERT_TRUE(w.stepUntil([&] { return boat->currentStopIslandIdx >= 1; }, 20));
    bool stoppedAgain = false;
    ASSERT_TRUE(w.stepUntil(
        [&] {
            // Collected over every frame, because a stop on a locked island would be over by the
            // time the cooldown is reached.
            stoppedAgain |= boat->stopLessTm > 0;
            return boat->state == BoatState::Cd;
        },
        30));
    EXPECT_FALSE(stoppedAgain);
    EXPECT_FLOAT_EQ(boat->cd, 6.f);
    EXPECT_FALSE(boat->node().activeSelf());
    // Cooldown of 6 s counted down by the 0.55 s tick; the tick that finds it over releases it.
    ASSERT_FALSE(w.stepUntil([&] { return boat->state != BoatState::Cd; }, 5.9f));
    // Eleven ticks of 0.55 s make 6.05 s and use up the cooldown; the twelfth, at about 6.6 s,
    // finds it over and releases the boat. The 5.9 s already waited and these 1.7 s reach 7.6 s,
    // past that tick.
    ASSERT_TRUE(w.stepUntil([&] { return boat->state == BoatState::Moving; }, 1.7f));
}

TEST_F(BoatTest, TheNoCooldownBoostClearsACoolingBoatOnTheNextTick) {
    boot({1});
    Pre_Boat* boat = list[0];
    w.step();
    // The cooling state is set by hand, so the boost can be tested without sailing the whole route
    // first.
    boat->state = BoatState::Cd;
    boat->cd = 6;
    Data::adBuffData.boatNoCdLessTm = 30;
    // This tick only brings the cooldown to 0. The state changes one tick later, just as when a
    // cooldown runs out by itself.
    BoatSailingManager::OnTick();
    EXPECT_EQ(boat->cd, 0);
    EXPECT_EQ(boat->state, BoatState::Cd);
    BoatSailingManager::OnTick();  // finds the cooldown over: waiting, and released in the same tick
    EXPECT_EQ(boat->state, BoatState::Moving);
}

TEST_F(BoatTest, ASecondBoatLeavesOnlyAfterTheFirstHasPassedTheWharfStop) {
    boot({1}, 2);
    Pre_Boat* first = list[0];
    Pre_Boat* second = list[1];
    bool secondEarly = false;
    ASSERT_TRUE(w.stepUntil(
        [&] {
            // Checked on every frame up to the moment the second boat moves, so leaving even one
            // frame too early is caught.
            secondEarly |= second->state == BoatState::Moving && first->currentStopIslandIdx < 0;
            return second->state == BoatState::Moving;
        },
        10));
    EXPECT_FALSE(secondEarly);
    EXPECT_GE(first->currentStopIslandIdx, 0);
}

TEST_F(BoatTest, ABoatLeavingAnIslandWaitsWhileTheNextBerthIsTaken) {
    // All three islands are open, so the stop after 1 is a real berth that another boat can hold.
    boot({1, 2, 3}, 2);
    Pre_Boat* leaving = list[0];
    Pre_Boat* other = list[1];
    struct Case {
        const char* name;
        BoatState otherState;
        int otherStop;  // the other boat's stop; the leaving boat is at stop 1
        bool waits;
    };
    const Case cases[] = {
        {"the other boat is at the next stop", BoatState::Moving, 2, true},
        {"the other boat is two stops ahead", BoatState::Moving, 3, false},
        {"the other boat is at the same stop", BoatState::Moving, 1, false},
        {"the other boat is behind", BoatState::Moving, 0, false},
        {"the other boat cools down after the next stop", BoatState::Cd, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // startFromIsland changes both the stop and the timer, so every case puts the leaving boat
        // back to stop 1 with no time left.
        leaving->state = BoatState::Moving;
        leaving->currentStopIslandIdx = 1;
        leaving->stopLessTm = 0;
        other->state = c.otherState;
        other->currentStopIslandIdx = c.otherStop;
        leaving->startFromIsland();
        // A boat that must wait stays at stop 1 and gets a timer of 1 s, after which it tries
        // again. A free berth moves it to stop 2 and leaves the timer at 0. Only a moving boat at
        // exactly the next stop blocks; one cooling down does not.
        EXPECT_EQ(leaving->currentStopIslandIdx, c.waits ? 1 : 2);
        EXPECT_EQ(leaving->stopLessTm, c.waits ? 1.f : 0.f) << "a waiting boat looks again a second later";
    }
    // Once the berth is free the waiting boat goes on.
    leaving->currentStopIslandIdx = 1;
    other->state = BoatState::Moving;
    other->currentStopIslandIdx = 2;
    // This call is refused because the other boat holds stop 2. After that boat moves on to 3, the
    // same call succeeds.
    leaving->startFromIsland();
    other->currentStopIslandIdx = 3;
    leaving->startFromIsland();
    EXPECT_EQ(leaving->currentStopIslandIdx, 2);
}

TEST_F(BoatTest, NoMoreBoatmenAreOutThanTheLevelAllowsAndOneLeavesPerInterval) {
    boot({1});
    stopGrowth(0);
    Pre_Boat* boat = list[0];
    int most = 0;
    ASSERT_TRUE(w.stepUntil([&] { return boat->stopLessTm > 0; }, 15));
    float stopStart = boat->stopLessTm;
    int firstCount = -1;
    w.stepUntil(
        [&] {
            int n = static_cast<int>(boat->workingBoatmanList.size());
            most = std::max(most, n);
            // Takes the number of boatmen once, in the first frame more than 0.2 s into the stop.
            // By then the first has left and the interval for the second has not passed.
            if (firstCount < 0 && stopStart - boat->stopLessTm > 0.2f) firstCount = n;
            // Ends the watch when the stop's time is used up or the boat has moved on, whichever
            // is seen first, so later islands do not affect the counts.
            return boat->stopLessTm <= 0 || boat->currentStopIslandIdx != 0;
        },
        15);
    EXPECT_EQ(most, boat->boatmanLimit());
    EXPECT_EQ(boat->boatmanLimit(), 2) << "boatman level 1 of the shipped table";
    EXPECT_EQ(firstCount, 1) << "the second boatman waits for the next interval";
}

TEST_F(BoatTest, BoatmenWaitingAtAnEmptyBoxTurnBackUnpaidWhenTheStopRunsOut) {
    boot({1});
    stopGrowth(0);
    Pre_Boat* boat = list[0];
    // Waits for both boatmen to be out at a box that stays empty, so neither can be carrying
    // anything when the boat leaves.
    ASSERT_TRUE(w.stepUntil([&] { return boat->workingBoatmanList.size() == 2; }, 20));
    ASSERT_TRUE(w.stepUntil([&] { return boat->currentStopIslandIdx != 0; }, 20));
    // Sixty frames of 1/30 s give the boatmen two seconds to get back and leave the working list.
    w.step(60);
    EXPECT_TRUE(boat->workingBoatmanList.empty());
    EXPECT_EQ(Data::gameData.coin, 0);
    EXPECT_EQ(Data::gameData.exp, 0);
}

// One sale: the value of the box entry, the coin paid for it and the part reported as the hero's
// bonus.
struct SaleCase {
    const char* name;
    bool hero;
    double entry;
    double paid;
    double heroBonus;  // -1: no bonus notice
};

class BoatSale : public BoatTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(BoatSale, ADeliveredEntryIsPaidAtOnceWithTheBoatAndHeroFactors) {
    const SaleCase& c = GetParam();
    // The hero is put into the record before boot, so the bonus is in force from the first sale.
    if (c.hero) Data::gameData.heroList = {HeroData{1001, 1, 1}};
    std::vector<double> coins;
    std::vector<double> bonuses;
    // Connected before the scene starts, so the first payment cannot be missed. The connections
    // are kept in variables so that they last for the whole test.
    auto coinConn = Events::Changed_coin.connect([&](double n) { coins.push_back(n); });
    auto bonusConn = Events::HeroBuffPropLeftTop.connect([&](int, int prop, double n) {
        // Only notices about coin, prop 1, are collected; bonuses on other props would spoil the
        // check for an empty list.
        if (prop == 1) bonuses.push_back(n);
    });
    boot({1});
    stopGrowth(0);
    Pre_Island* island = WorldRegistry::island(0);
    // The entry under test comes first in the box. The wait below ends with the first payment, so
    // the second entry has not been sold yet and the experience stands at 1.
    island->boxList = {c.entry, 1};
    ASSERT_TRUE(w.stepUntil([&] { return !coins.empty(); }, 30));
    EXPECT_EQ(coins.front(), c.paid);
    if (c.heroBonus >= 0) {
        ASSERT_FALSE(bonuses.empty());
        EXPECT_EQ(bonuses.front(), c.heroBonus);
    } else {
        EXPECT_TRUE(bonuses.empty());
    }
    EXPECT_EQ(Data::gameData.exp, 1);
}

// The boat's factor of 1.5 turns 100 into 150. The hero adds 25 taken from the original 100,
// giving 175; multiplying the two factors would give 187.5. An entry of 5 becomes 7.5 and is
// rounded to 8.
INSTANTIATE_TEST_SUITE_P(Cases, BoatSale,
                         ::testing::Values(SaleCase{"SkinOnly", false, 100, 150, -1},
                                           SaleCase{"SkinAndHero", true, 100, 175, 25},
                                           SaleCase{"RoundsHalfToEven", false, 5, 8, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoatTest, DeckBoxesShowOneMorePictureEveryFourDeliveries) {
    boot({1});
    Pre_Boat* boat = list[0];
    // The stop index picks the group of deck boxes the delivery goes to, here the first group,
    // read again below.
    boat->currentStopIslandIdx = 0;
    // A new picture appears with deliveries 1, 5 and 9, so ten deliveries show three.
    for (int i = 0; i < 10; ++i) boat->onBoatManPutBox();
    engine::Node* group = boat->islandBoxList->child(0);
    int shown = 0;
    for (std::size_t k = 0; k < group->childCount(); ++k) shown += group->child(k)->activeSelf();
    EXPECT_EQ(shown, 3) << "(9 div 4) + 1";
}

}  // namespace

namespace {

TEST_F(BoatTest, BuyingBoatsAddsHiddenWaitingBoatsBeforeTheWharfHearsOfIt) {
    boot({1});
    // Starts at -1 so that an event that never fires cannot be mistaken for a count of boats.
    int boatsSeenByListeners = -1;
    auto later = Events::Changed_boatNum_later.connect(
        [&] { boatsSeenByListeners = static_cast<int>(BoatSailingManager::boats().size()); });
    // The listener runs inside this call and must already see three boats, the one from boot and
    // the two bought; otherwise the wharf would look for a boat that is not there yet.
    GameDataCtrl::addBoatNum(2);
    EXPECT_EQ(boatsSeenByListeners, 3);
    auto boats = BoatSailingManager::boats();
    ASSERT_EQ(boats.size(), 3u);
    // Starts at 1 because the boat from boot may have its own state; only the new ones must be
    // waiting and hidden.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(boats[i]->state, BoatState::Waiting);
        EXPECT_FALSE(boats[i]->node().activeSelf());
    }
    EXPECT_TRUE(WorldRegistry::wharf()->boatStateList[2]->styleWattting->activeSelf());
}

}  // namespace

namespace {

// One speed setting; the factor is the expected multiple of the plain sailing step.
struct SpeedCase {
    const char* name;
    bool power;
    int guide;
    float factor;  // of boatMoveSpeed x dt
};

class BoatSpeed : public BoatTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BoatSpeed, TheSailingStepFollowsPowerSkinsAndTheTutorial) {
    const SpeedCase& c = GetParam();
    // Set before boot, replacing the 999 with which the harness marks the tutorial as finished.
    Data::userData.guide = c.guide;
    boot({1});
    Pre_Boat* boat = list[0];
    ASSERT_TRUE(w.stepUntil([&] { return boat->state == BoatState::Moving; }, 1.2f));
    w.step(2);
    // Switched on only once the boat is under way, so the single frame measured below is a pure
    // sailing step.
    Data::runTimeData.isBoatPowSpeeding = c.power;
    float before = boat->node().localPosition().y;
    w.step(1, 1.f / 60.f);
    float moved = boat->node().localPosition().y - before;
    // One frame of 1/60 s should move the boat by the factor times the speed divided by 60. Power
    // and the tutorial each double the step, and together they multiply to 4.
    float expected = c.factor * Data::runTimeData.boatMoveSpeed / 60.f;
    EXPECT_NEAR(moved, expected, 0.05f);
    // The running animation goes with power alone: in the tutorial the boat is faster, yet it
    // keeps the normal moving animation.
    EXPECT_EQ(boat->aniRun->activeSelf(), c.power);
    EXPECT_EQ(boat->aniMove->activeSelf(), !c.power);
}

// boatSpeedUpScale is 1 in the test configuration; skin 301 adds no speed.
INSTANTIATE_TEST_SUITE_P(Cases, BoatSpeed,
                         ::testing::Values(SpeedCase{"Normal", false, 999, 1},
                                           SpeedCase{"Power", true, 999, 2},
                                           SpeedCase{"Tutorial", false, 7, 2},
                                           SpeedCase{"PowerInTutorial", true, 7, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
