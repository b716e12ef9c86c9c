/*
 * Checks how advert grants are counted per day and how their cooldowns run when the device's clock
 * and the played time move apart. The tests move the manual clock with services.clock and the
 * played time with play(), then read the counts and cooldowns back through AdDataCtrl. The base
 * fixture clears the stored data and the play times before each test, and the table-driven tests
 * do part of that again for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoostTestFixture.h"
#include "boost/AdDataCtrl.h"
#include "config/ConfigTypes.h"
#include "framework/TimeHelper.h"

namespace {

class AdDayCountTest : public BoostTest {
  protected:
    /// Uses row `id` up to its daily limit; the grants that went through.
    int useUpToLimit(int id) {
        int granted = 0;
        // The cap of 100 ends the loop if the count never reaches the limit, so a broken count
        // shows as a wrong number and not as a hang.
        while (AdDataCtrl::getDayAdCount(id) < Config::AD::get(id)->limit_dayCount && granted < 100) {
            AdDataCtrl::addAdCount(id);
            ++granted;
        }
        return granted;
    }
};

TEST_F(AdDayCountTest, MovingTheClockNeverGrantsADayTwice) {
    // Row 3: two grants a day. Each case uses today's two, moves the clock and counts how many
    // more grants the day allows.
    struct Case {
        const char* name;
        std::int64_t moveMs;
        int moreGrants;
    };
    // The start is 08:00 on 2024-01-01, so nine hours back is 23:00 on the day before. An earlier
    // day allows nothing more; a later one allows two, however many days were skipped.
    const Case cases[] = {
        {"an hour later, same day", 3600 * 1000, 0},
        {"set back one day", -kDayMs, 0},
        {"set back to last night", -9 * 3600 * 1000, 0},
        {"set forward three days", 3 * kDayMs, 2},
        {"the next morning", kDayMs, 2},
    };
    for (const Case& c : cases) {
        Data::reset();
        services.clock.set(TestGameServices::kDefaultStartMs);
        ASSERT_EQ(useUpToLimit(3), 2) << c.name;
        services.clock.advance(c.moveMs);
        EXPECT_EQ(useUpToLimit(3), c.moreGrants) << c.name;
    }
}

TEST_F(AdDayCountTest, BackAndForthAcrossMidnightClearsTheCountsOnce) {
    ASSERT_EQ(useUpToLimit(3), 2);
    const std::string firstDay = Data::adData.dayStr;
    services.clock.advance(kDayMs);
    EXPECT_EQ(useUpToLimit(3), 2) << "a real new day";
    services.clock.advance(-kDayMs);
    EXPECT_EQ(useUpToLimit(3), 0) << "back to yesterday: today's counts still hold";
    // The stored day stays at the later date when the clock goes back, so the last move forward
    // finds that day's two grants still used.
    EXPECT_NE(Data::adData.dayStr, firstDay);
    services.clock.advance(kDayMs);
    EXPECT_EQ(useUpToLimit(3), 0) << "forward again to the day already used";
}

TEST_F(AdDayCountTest, ADayBoundaryCrossedWhilePlayingStartsTheNewDay) {
    // 2024-01-01 08:00 + 15 h 59 min 59 s = 23:59:59.
    services.clock.advance((15 * 3600 + 59 * 60 + 59) * 1000LL);
    ASSERT_EQ(useUpToLimit(3), 2);
    services.clock.advance(1000);
    // Reading the count is enough to see the new day; no grant has to come first.
    EXPECT_EQ(AdDataCtrl::getDayAdCount(3), 0);
    EXPECT_EQ(Data::adData.dayStr, "2024-01-02");
    EXPECT_EQ(useUpToLimit(3), 2);
}

TEST_F(AdDayCountTest, ACooldownStaysWithinZeroAndItsLengthWhateverTheClockDoes) {
    // Row 9: a 600 s cooldown after each grant, three grants a day.
    struct Case {
        const char* name;
        std::int64_t clockMoveMs;
        float played;
        double left;
    };
    // Each row leaves 600 less the seconds played, floored at 0: 100 played gives 500, and 900
    // gives 0, not -300. The clock's own move changes nothing while play times are known.
    const Case cases[] = {
        {"nothing moved", 0, 0, 600},
        {"100 s played", 100 * 1000, 100, 500},
        {"clock set back an hour", -3600 * 1000, 0, 600},
        {"clock set back an hour, 100 s played", -3600 * 1000 + 100 * 1000, 100, 500},
        {"clock set forward an hour", 3600 * 1000, 0, 600},
        {"clock set forward 10 min, 100 s played", 600 * 1000, 100, 500},
        {"600 s played", 600 * 1000, 600, 0},
        {"900 s played", 900 * 1000, 900, 0},
    };
    for (const Case& c : cases) {
        Data::reset();
        AdDataCtrl::forgetPlayTimes();
        services.clock.set(TestGameServices::kDefaultStartMs);
        AdDataCtrl::addAdCount(9);
        services.clock.advance(c.clockMoveMs);
        play(c.played);
        EXPECT_DOUBLE_EQ(AdDataCtrl::cooldownLeft(9), c.left) << c.name;
        EXPECT_EQ(AdDataCtrl::isAvailable(9), c.left == 0) << c.name;
    }
}

TEST_F(AdDayCountTest, AfterARestartTheCooldownRunsOnTheClockAlone) {
    AdDataCtrl::addAdCount(9);
    AdDataCtrl::forgetPlayTimes();  // a new launch: play time starts again
    Data::runTimeData.gameTm = 0;
    services.clock.advance(250 * 1000);
    EXPECT_DOUBLE_EQ(AdDataCtrl::cooldownLeft(9), 350);
    // The clock now stands 10550 s before the grant; without the cap, 11150 s would be left.
    services.clock.advance(-3 * 3600 * 1000);
    EXPECT_DOUBLE_EQ(AdDataCtrl::cooldownLeft(9), 600) << "set back: one cooldown at most";
}

TEST_F(AdDayCountTest, UnknownRowsAreNeverAvailableAndHaveNoCooldown) {
    EXPECT_FALSE(AdDataCtrl::isAvailable(77));
    EXPECT_EQ(AdDataCtrl::cooldownLeft(77), 0);
    // A grant is counted even for a row the table lacks, but without a row there is no cooldown to
    // start.
    AdDataCtrl::addAdCount(77);
    EXPECT_EQ(AdDataCtrl::getDayAdCount(77), 1);
    EXPECT_EQ(AdDataCtrl::cooldownLeft(77), 0);
}

}  // namespace
