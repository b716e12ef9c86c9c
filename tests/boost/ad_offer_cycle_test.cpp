/*
 * Drives the advert offer cycle tick by tick and checks when each row is offered, held back, in
 * use or cooling down. A test passes every tick a gate and a callback for the day's counts, then
 * reads the row's entry, which is either the seconds left or a marker such as kOffered or kInUse.
 * Leaving an offer or ending its use takes a call to resetCd(), after which ticks bring the offer
 * back. The last tests cover the timed boosts and the coin amounts, which need no cycle.
 */
#include "boost/AdOfferCycle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoostTestFixture.h"
#include "boost/AdBuffs.h"
#include "boost/AdCoinOffer.h"
#include "config/ConfigTypes.h"
#include "data/AdBuffData.h"

namespace {

using Gate = AdOfferCycle::Gate;

class AdOfferCycleTest : public BoostTest {
  protected:
    // The callback reads this map afresh on each call, so a test can change a count between ticks;
    // an id not set yet counts as 0.
    std::map<int, int> counts;
    AdOfferCycle::DayCount dayCount() {
        return [this](int id) { return counts[id]; };
    }
    /// Ticks once a second until `id` is offered; the number of ticks, or -1 within `limit`.
    int ticksUntilOffered(AdOfferCycle& cycle, int id, const Gate& gate, int limit = 1000) {
        for (int t = 1; t <= limit; ++t) {
            // The tick comes before the check, so the result is at least 1, and a cooldown of 20 s
            // gives 20.
            cycle.tick(1, gate, dayCount());
            if (cycle.offered(id)) return t;
        }
        return -1;
    }
};

TEST_F(AdOfferCycleTest, TheFirstTickOffersWhatEveryGateLetsThrough) {
    // Rows of the fixture: 2 needs level 3 and 120 s of play, 4 and 8 need level 2, 5 needs 30 s.
    struct Case {
        const char* name;
        Gate gate;
        std::vector<int> offered;
    };
    // A gate holds the level, the play time and the play time at which the tutorial ended. Waits
    // run from the difference: 130 less 30 is 100 s, enough for row 5's 30 but not for row 2's
    // 120.
    const Case cases[] = {
        {"level 1 at start", {1, 0, 0}, {1, 3, 6, 7}},
        {"level 2 at start", {2, 0, 0}, {1, 3, 4, 6, 7, 8}},
        {"level 3 after 2 minutes", {3, 120, 0}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"level 3, tutorial ended 100 s ago", {3, 130, 30}, {1, 3, 4, 5, 6, 7, 8}},
        {"level 3, tutorial just ended", {3, 500, 500}, {1, 3, 4, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        AdOfferCycle cycle;
        EXPECT_EQ(cycle.tick(1, c.gate, dayCount()), c.offered) << c.name;
        for (int id : c.offered)
            EXPECT_EQ(cycle.entry(id), AdOfferCycle::kOffered) << c.name << " row " << id;
    }
}

TEST_F(AdOfferCycleTest, AClosedGateHoldsTheCooldownWhereItIs) {
    AdOfferCycle cycle;
    cycle.resetCd(4);  // 20 s, needs level 2
    // Fifty ticks are well past the 20 s, so a cooldown that ran behind the closed gate would
    // show.
    for (int t = 0; t < 50; ++t) cycle.tick(1, {1, 0, 0}, dayCount());
    EXPECT_FLOAT_EQ(cycle.entry(4), 20) << "under its level the cooldown does not run";
    cycle.resetCd(5);  // 15 s, needs 30 s of play
    for (int t = 0; t < 10; ++t) cycle.tick(1, {1, static_cast<float>(t), 0}, dayCount());
    EXPECT_FLOAT_EQ(cycle.entry(5), 15) << "before its play time the cooldown does not run";
    EXPECT_EQ(ticksUntilOffered(cycle, 4, {2, 0, 0}), 20);
    // The 20 ticks just before ran with a play time of 0, so row 5 was still held and has its full
    // 15 s to go.
    EXPECT_EQ(ticksUntilOffered(cycle, 5, {1, 30, 0}), 15);
}

TEST_F(AdOfferCycleTest, AnOfferNeverTakenComesBackOneCooldownAfterItLeft) {
    AdOfferCycle cycle;
    const Gate gate{1, 0, 0};
    cycle.tick(1, gate, dayCount());
    ASSERT_TRUE(cycle.offered(3));
    for (int t = 0; t < 100; ++t) cycle.tick(1, gate, dayCount());
    EXPECT_TRUE(cycle.offered(3)) << "an offer on screen waits for its icon, not for the tick";
    cycle.resetCd(3);  // the icon left without being pressed
    EXPECT_EQ(ticksUntilOffered(cycle, 3, gate), Config::AD::get(3)->cd);
}

TEST_F(AdOfferCycleTest, InUseWaitsUntilThePanelGivesTheCooldownBack) {
    AdOfferCycle cycle;
    const Gate gate{1, 0, 0};
    cycle.tick(1, gate, dayCount());
    cycle.setInUse(7);
    // Neither time nor an open gate ends the use; the row stays marked until resetCd() is called.
    for (int t = 0; t < 200; ++t) cycle.tick(1, gate, dayCount());
    EXPECT_EQ(cycle.entry(7), AdOfferCycle::kInUse);
    cycle.resetCd(7);
    EXPECT_EQ(ticksUntilOffered(cycle, 7, gate), Config::AD::get(7)->cd);
}

TEST_F(AdOfferCycleTest, TheDaysLimitKeepsTheOfferAwayUntilTheCountDrops) {
    AdOfferCycle cycle;
    const Gate gate{1, 0, 0};
    counts[3] = Config::AD::get(3)->limit_dayCount;
    for (int t = 0; t < 30; ++t) {
        cycle.tick(1, gate, dayCount());
        EXPECT_FALSE(cycle.offered(3)) << "tick " << t;
    }
    EXPECT_FLOAT_EQ(cycle.entry(3), 0) << "waits at 0, asked again each tick";
    counts[3] = 0;  // a new day
    cycle.tick(1, gate, dayCount());
    EXPECT_TRUE(cycle.offered(3));
}

TEST_F(AdOfferCycleTest, ACooldownIsNeverNegativeWhateverTheTick) {
    // Steps such as 0.7 and 7 can overshoot the end of the cooldown, which must then stop at 0.
    // The 0.3 step covers about 12 s in all, so a longer cooldown for row 3 in the fixture would
    // fail the last check.
    for (float step : {0.3f, 0.7f, 1.f, 2.5f, 7.f}) {
        AdOfferCycle cycle;
        const Gate gate{1, 0, 0};
        cycle.resetCd(3);
        counts[3] = 99;  // keeps it from being offered, so the entry can be watched at 0
        for (int t = 0; t < 40; ++t) {
            cycle.tick(step, gate, dayCount());
            EXPECT_GE(cycle.entry(3), 0) << "tick " << step;
        }
        counts[3] = 0;
        cycle.tick(step, gate, dayCount());
        EXPECT_TRUE(cycle.offered(3)) << "tick " << step;
    }
}

TEST_F(AdOfferCycleTest, RowsOutsideTheCycleAreLeftAlone) {
    AdOfferCycle cycle;
    // Row 9 is in the table but not in the cycle, and 42 is in neither; both calls are ignored and
    // the entries read 0.
    cycle.resetCd(9);
    cycle.setInUse(42);
    EXPECT_EQ(cycle.entry(9), 0);
    EXPECT_EQ(cycle.entry(42), 0);
    EXPECT_EQ(cycle.ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(AdOfferCycleTest, TimedBoostsCountDownToZeroAndRestartAtTheirValue) {
    AdBuffData buffs;
    for (int id : {1, 2, 3, 4, 5}) {
        ASSERT_TRUE(AdBuffs::start(buffs, id)) << id;
        EXPECT_FLOAT_EQ(AdBuffs::secondsLeft(buffs, id), Config::AD::get(id)->value) << id;
        EXPECT_TRUE(AdBuffs::running(buffs, id));
    }
    EXPECT_FALSE(AdBuffs::start(buffs, 6));
    EXPECT_FALSE(AdBuffs::start(buffs, 0));
    // The row 3 boost goes from 60 to 20, while the boat's had no more than 40 s and stops at 0.
    AdBuffs::tickWorldBuffs(buffs, 40);
    EXPECT_FLOAT_EQ(buffs.coinDoubleLessTm, 120) << "the coin double is ticked by its own button";
    EXPECT_FLOAT_EQ(buffs.growUpLessTm, 140);
    EXPECT_FLOAT_EQ(buffs.fruitNumAddLessTm, 20);
    EXPECT_FLOAT_EQ(buffs.boatNoCdLessTm, 0) << "floored, not below";
    EXPECT_FLOAT_EQ(buffs.workSpeedLessTm, 5);
    EXPECT_FALSE(AdBuffs::running(buffs, 4));
    // With 20 s left, a second grant gives 60 and not 80: boosts restart, they do not add up.
    AdBuffs::start(buffs, 3);
    EXPECT_FLOAT_EQ(buffs.fruitNumAddLessTm, 60) << "granted again: restarts at its value";
}

TEST_F(AdOfferCycleTest, CoinOffersRoundHalvesToEven) {
    struct Case {
        int adId;
        int level;
        double coin;
    };
    // Row 7 and 8 are worth 0.5 x the level's offline coin: 25, 27 and 100 at levels 1 to 3.
    const Case cases[] = {{7, 1, 12}, {7, 2, 14}, {8, 3, 50}, {7, 9, 0}, {99, 1, 0}};
    // Half of 25 is 12.5, which goes to the even 12, and half of 27 is 13.5, which goes to 14;
    // rounding halves up would make the first 13. A level or row missing from the tables is worth
    // 0.
    for (const Case& c : cases)
        EXPECT_EQ(adCoinOfferAmount(c.adId, c.level), c.coin) << "row " << c.adId << " level " << c.level;
}

}  // namespace
