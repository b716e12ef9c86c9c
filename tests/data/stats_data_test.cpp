/*
 * Checks the player's statistics: days signed in, coin earned, play time and boxes delivered, plus
 * the island and hero counts taken from the game record. The tests feed StatsDataCtrl and read its
 * getters, or look at the stored text under CacheKeys_StatsData to see what was written. The
 * figures live in the global Data::statsData, so a restart is played out as Data::reset followed
 * by load. Further cases give load missing, partial, unreadable or negative records and expect
 * usable figures from each.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "data/GameDataCtrl.h"
#include "data/RecordJson.h"
#include "data/StatsDataCtrl.h"

namespace {

using StatsDataTest = DataTest;

TEST_F(StatsDataTest, EachCalendarDayPlayedIsCountedOnceWhetherStartedOrCrossedWhilePlaying) {
    StatsDataCtrl::load("2024-01-01");
    EXPECT_EQ(StatsDataCtrl::daysSignedIn(), 1);
    // A second start on the same day, then midnight passing while the game runs.
    Data::reset();
    StatsDataCtrl::load("2024-01-01");
    EXPECT_EQ(StatsDataCtrl::daysSignedIn(), 1);
    StatsDataCtrl::noteDay("2024-01-02");
    StatsDataCtrl::noteDay("2024-01-02");
    EXPECT_EQ(StatsDataCtrl::daysSignedIn(), 2);
    // A clock set back to a day already counted counts as a day not seen last.
    StatsDataCtrl::noteDay("2024-01-01");
    // A day is compared with the last one counted, not with a history: 01-01, 01-02, 01-02 again
    // and 01-01 make three.
    EXPECT_EQ(StatsDataCtrl::daysSignedIn(), 3);
    StatsDataCtrl::save();
    Data::reset();
    // The last day saved was 01-01, so loading on that day adds nothing to the 3.
    StatsDataCtrl::load("2024-01-01");
    EXPECT_EQ(StatsDataCtrl::daysSignedIn(), 3) << "the figures come back from the save";
}

TEST_F(StatsDataTest, OnlyCoinGainedCountsAsEarned) {
    struct Case {
        double amount;
        double earned;  // the total after the case
    };
    // The cases share one running total, so their order matters: 10 stays 10 through the four
    // rejected amounts, then 2.5 makes 12.5. A NaN or infinity let into the sum could never be got
    // out again by later additions.
    const Case cases[] = {{10, 10},
                          {-4, 10},
                          {0, 10},
                          {std::numeric_limits<double>::quiet_NaN(), 10},
                          {std::numeric_limits<double>::infinity(), 10},
                          {2.5, 12.5}};
    for (const Case& c : cases) {
        GameDataCtrl::addCoin(c.amount);
        EXPECT_DOUBLE_EQ(StatsDataCtrl::coinEarned(), c.earned) << "after adding " << c.amount;
    }
    // Asserted, because a refused payment would leave the next check proving nothing.
    ASSERT_TRUE(GameDataCtrl::useCoin(5));
    EXPECT_DOUBLE_EQ(StatsDataCtrl::coinEarned(), 12.5) << "spending never lowers the total";
}

TEST_F(StatsDataTest, PlayTimeAddsOnlyRealPositiveSteps) {
    StatsDataCtrl::addPlayTime(1.5);
    StatsDataCtrl::addPlayTime(-3);
    // NaN is neither above nor below zero, and adding it once would turn the whole total into NaN.
    StatsDataCtrl::addPlayTime(std::numeric_limits<double>::quiet_NaN());
    StatsDataCtrl::addPlayTime(0.25);
    EXPECT_DOUBLE_EQ(StatsDataCtrl::playSeconds(), 1.75);
}

TEST_F(StatsDataTest, IslandsAndHeroesAreReadFromTheGameRecord) {
    Data::gameData.islandList = {IslandData{}, IslandData{}};
    // Hero 12 appears twice and counts twice: the figure is the number of entries, not of
    // different ids.
    Data::gameData.heroList = {HeroData{11, 1, -1}, HeroData{12, 2, 1}, HeroData{12, 1, -1}};
    EXPECT_EQ(StatsDataCtrl::islandsOpened(), 2);
    EXPECT_EQ(StatsDataCtrl::heroesOwned(), 3);
}

TEST_F(StatsDataTest, SavedLocallyOnlyAndNotRewrittenWhileUnchanged) {
    StatsDataCtrl::load("2024-01-01");
    // No save() has been called yet, so load itself wrote the record when it counted the day.
    const std::string first = stored("CacheKeys_StatsData");
    ASSERT_FALSE(first.empty());
    // Removing the stored text makes a needless write visible, since the key would reappear.
    services.settings.remove("CacheKeys_StatsData");
    StatsDataCtrl::save();
    EXPECT_FALSE(services.settings.has("CacheKeys_StatsData")) << "an unchanged record is not written again";
    StatsDataCtrl::addBox();
    StatsDataCtrl::save();
    StatsData back;
    std::string error;
    ASSERT_TRUE(fromJson(stored("CacheKeys_StatsData"), back, error)) << error;
    EXPECT_EQ(back.boxNum, 1);
    EXPECT_EQ(back, Data::statsData);
    EXPECT_TRUE(uploads.empty()) << "the figures never go to the cloud";
}

TEST_F(StatsDataTest, AnOlderOrDamagedRecordLoadsWithoutLosingTheRest) {
    struct Case {
        const char* name;
        const char* stored;
        std::int64_t boxes;
        int days;  // after loading on 2024-01-01
    };
    // Where the stored day is not the loading day, one is added: 4 days last seen on 2023-12-31
    // become 5, and a record without a day goes from 0 to 1. With the same day stored, 4 stays 4.
    const Case cases[] = {
        {"no record", nullptr, 0, 1},
        {"members missing", R"({"boxNum":7})", 7, 1},
        {"unknown members", R"({"boxNum":3,"dayNum":4,"dayStr":"2023-12-31","later":true})", 3, 5},
        {"same day already counted", R"({"dayNum":4,"dayStr":"2024-01-01"})", 0, 4},
        {"not JSON", "{boxNum", 0, 1},
    };
    for (const Case& c : cases) {
        Data::reset();
        services.settings.remove("CacheKeys_StatsData");
        // The last good copy has to go as well, or the unreadable case could be restored from the
        // record of the case before it.
        services.settings.remove("CacheKeys_StatsData.lastGood");
        if (c.stored) services.settings.setString("CacheKeys_StatsData", c.stored);
        StatsDataCtrl::load("2024-01-01");
        EXPECT_EQ(StatsDataCtrl::boxesDelivered(), c.boxes) << c.name;
        EXPECT_EQ(StatsDataCtrl::daysSignedIn(), c.days) << c.name;
    }
}

}  // namespace

namespace {

// The stored day equals the loading day, so load counts no new day and the -2 is seen as 0 by
// itself.
TEST_F(StatsDataTest, FiguresBelowZeroInTheSaveLoadAsZero) {
    services.settings.setString(
        "CacheKeys_StatsData",
        R"({"playTm":-5,"coinEarned":-1.5,"boxNum":-3,"dayNum":-2,"dayStr":"2024-01-01"})");
    StatsDataCtrl::load("2024-01-01");
    EXPECT_DOUBLE_EQ(StatsDataCtrl::playSeconds(), 0);
    EXPECT_DOUBLE_EQ(StatsDataCtrl::coinEarned(), 0);
    EXPECT_EQ(StatsDataCtrl::boxesDelivered(), 0);
    EXPECT_EQ(StatsDataCtrl::daysSignedIn(), 0);
}

}  // namespace
