/*
 * Drives the sign-in calendar through its boot step and SignDataCtrl, on a clock that the tests
 * move by hand. A start loads the stored record, adds today if it is later than the days held, and
 * leaves one repeating day check on the main loop. A full calendar of seven gives way to a new
 * cycle on the next later day. Claims pay by the entry's position and save with an upload, while
 * keeping the calendar saves locally. The day check outlives a simulated start, so the tests reset
 * it before starting on another day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SignShopFixture.h"
#include "data/DataBootSteps.h"
#include "data/RecordJson.h"
#include "data/SignDataCtrl.h"
#include "framework/MainLoop.h"
#include "framework/ProcedureCtr.h"

namespace {

using Claim = SignDataCtrl::Claim;

class SignCalendar : public SignShopTest {
  protected:
    // The main loop and the day check are reached through static calls and do not belong to the
    // fixture. They are cleared here, before the base takes its own parts down, so that no action
    // of one test runs in the next.
    void TearDown() override {
        MainLoop::reset();
        SignDataCtrl::resetDayCheck();
        SignShopTest::TearDown();
    }
    /// One start of the game: the sign-in boot step over what the store holds.
    void start() { ProcedureCtr::runList()->add<InitSignData>().Start(); }
    std::vector<std::string> days() const {
        std::vector<std::string> out;
        for (const auto& d : Data::signData.days) out.push_back(d.dayStr);
        return out;
    }
    // A negative count sets the clock back.
    void moveDays(int n) { services.clock.advance(n * kDayMs); }
};

TEST_F(SignCalendar, AFirstStartAddsTodayWithBothClaimsOpenAndShowsTheDot) {
    int dots = 0;
    // Set before the start, because the boot step itself calls the hook.
    DataHooks::updateSignRed = [&] { ++dots; };
    start();
    ASSERT_EQ(days(), std::vector<std::string>{"2024-01-01"});
    EXPECT_FALSE(Data::signData.days[0].geted);
    EXPECT_FALSE(Data::signData.days[0].getedAd);
    EXPECT_TRUE(SignDataCtrl::hasOpenClaim());
    EXPECT_EQ(dots, 1);
    EXPECT_EQ(stored("CacheKeys_SignData"), toJson(Data::signData)) << "the new day is saved at once";
    EXPECT_EQ(uploadCount("sign"), 0u) << "keeping the calendar saves locally only";
}

// Each case: the starts of the game, as day offsets from the first start, in order; the calendar
// that results.
struct StartsCase {
    const char* name;
    std::vector<int> startDays;
    std::vector<std::string> expected;
};

class SignCalendarStarts : public SignCalendar, public ::testing::WithParamInterface<StartsCase> {};

TEST_P(SignCalendarStarts, EachNewLaterDayAddsOneEntry) {
    const StartsCase& c = GetParam();
    int at = 0;
    for (int day : c.startDays) {
        // The offsets count from the first start, so the clock moves by the difference to the
        // previous one: {0, 1, -3} moves it by 0, 1 and -4 days.
        moveDays(day - at);
        at = day;
        SignDataCtrl::resetDayCheck();  // a new start of the game
        start();
    }
    EXPECT_EQ(days(), c.expected);
}

// The start at offset 7 finds seven entries and a later date, so only 2024-01-08 remains, while a
// second start at offset 6 leaves the full calendar alone. After the new cycle, going back to
// offset 3 means 2024-01-04. That day is no longer in the calendar, but it is earlier than the
// entry held and so is not added again.
INSTANTIATE_TEST_SUITE_P(
    Days, SignCalendarStarts,
    ::testing::Values(
        StartsCase{"ThreeDaysInARow", {0, 1, 2}, {"2024-01-01", "2024-01-02", "2024-01-03"}},
        StartsCase{"TwiceOnOneDayAddsOnce", {0, 0, 1, 1}, {"2024-01-01", "2024-01-02"}},
        StartsCase{"ASkippedDayAddsNothingForIt", {0, 2}, {"2024-01-01", "2024-01-03"}},
        StartsCase{"ClockSetForwardThreeDaysAddsOne", {0, 1, 4}, {"2024-01-01", "2024-01-02", "2024-01-05"}},
        StartsCase{"ClockSetBackOneDayAddsNothing", {0, 1, 2, 1}, {"2024-01-01", "2024-01-02", "2024-01-03"}},
        StartsCase{"ClockSetBackBeforeTheFirstEntryAddsNothing", {0, 1, -3}, {"2024-01-01", "2024-01-02"}},
        StartsCase{"BackAndForthAgainAddsNothingTwice", {0, 1, 0, 1, 0}, {"2024-01-01", "2024-01-02"}},
        StartsCase{"TheEighthNewDayStartsANewCycle", {0, 1, 2, 3, 4, 5, 6, 7}, {"2024-01-08"}},
        StartsCase{"ANewCycleThenTheClockBackAddsNothing", {0, 1, 2, 3, 4, 5, 6, 7, 3}, {"2024-01-08"}},
        StartsCase{"SevenEntriesAndTheSameDayChangeNothing",
                   {0, 1, 2, 3, 4, 5, 6, 6},
                   {"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04", "2024-01-05", "2024-01-06",
                    "2024-01-07"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SignCalendar, TheEighthDayDiscardsTheOldCycleClaimedOrNot) {
    for (int d = 0; d < 7; ++d) {
        if (d > 0) moveDays(1);
        SignDataCtrl::resetDayCheck();
        start();
        // Claims days 0, 2, 4 and 6 and leaves the other three open, so the discarded cycle holds
        // both kinds of entry.
        if (d % 2 == 0) {
            ASSERT_TRUE(SignDataCtrl::claim(static_cast<std::size_t>(d), Claim::Normal));
        }
    }
    const int count = Data::signData.count;
    moveDays(1);
    SignDataCtrl::resetDayCheck();
    start();
    ASSERT_EQ(days(), std::vector<std::string>{"2024-01-08"});
    EXPECT_FALSE(Data::signData.days[0].geted);
    EXPECT_EQ(Data::signData.count, count) << "claims ever made stay counted";
}

TEST_F(SignCalendar, ADayBoundaryCrossedWhilePlayingAddsItsEntryAndRedrawsOnce) {
    start();
    int redraws = 0;
    // Replaced after the first start, so that the redraw for the first day is not counted.
    DataHooks::updateSignRed = [&] { ++redraws; };
    // 2024-01-01 08:00 → 23:59:59.5, still the first day: a second of play changes nothing.
    services.clock.set(TestGameServices::kDefaultStartMs + 16 * 3600 * 1000 - 500);
    // Clock and loop are moved separately: the clock decides the date, and the tick gives the day
    // check its turn.
    MainLoop::tick(InitSignData::kDayCheckSeconds);
    EXPECT_EQ(days(), std::vector<std::string>{"2024-01-01"});
    services.clock.advance(1000);  // past midnight
    // Slightly more than the interval, so the check is due. The clock now stands at 00:00:00.5 of
    // the second day.
    MainLoop::tick(InitSignData::kDayCheckSeconds + 0.1f);
    EXPECT_EQ(days(), (std::vector<std::string>{"2024-01-01", "2024-01-02"}));
    EXPECT_EQ(redraws, 1);
    // Further checks on the same date must not call the hook again, since it follows an added
    // entry and not each check.
    for (int i = 0; i < 5; ++i) MainLoop::tick(InitSignData::kDayCheckSeconds + 0.1f);
    EXPECT_EQ(days().size(), 2u) << "the same day is kept once";
    EXPECT_EQ(redraws, 1);
}

TEST_F(SignCalendar, ARestartedBootKeepsOneDayCheckRunning) {
    start();
    // Started again without resetDayCheck, as when the boot is repeated within one run. A second
    // loop action would check the day twice.
    start();
    EXPECT_EQ(MainLoop::loopActionCount(), 1u);
}

TEST_F(SignCalendar, ACalendarOfMoreThanSevenDaysIsEmptiedAndGetsNothingThatTime) {
    for (int d = 1; d <= 8; ++d) Data::signData.days.push_back({"2023-12-0" + std::to_string(d)});
    Data::signData.count = 4;
    // Called directly on the calendar in memory, so the trimming done on loading does not step in.
    // True reports a change although today was not added: the eight entries were dropped, and the
    // claim count stays.
    EXPECT_TRUE(SignDataCtrl::refreshDays("2024-01-01"));
    EXPECT_TRUE(Data::signData.days.empty());
    EXPECT_EQ(Data::signData.count, 4);
    EXPECT_EQ(stored("CacheKeys_SignData"), toJson(Data::signData));
}

TEST_F(SignCalendar, AStoredRecordOfMoreThanSevenDaysLoadsItsNewestSevenAndTodayStartsACycle) {
    SignData big;
    for (int d = 1; d <= 8; ++d) big.days.push_back({"2023-12-0" + std::to_string(d)});
    big.count = 4;
    services.settings.setString("CacheKeys_SignData", toJson(big));
    // Loading keeps 2023-12-02 to 2023-12-08, which is exactly a full calendar. Today is later, so
    // it opens a new cycle, whereas eight untrimmed entries would have left the calendar empty.
    start();
    EXPECT_EQ(days(), std::vector<std::string>{"2024-01-01"});
    EXPECT_EQ(Data::signData.count, 4);
}

TEST_F(SignCalendar, AStoredCalendarIsReadBack) {
    SignData kept;
    // The plain claim is taken and the boosted one is open. With one entry of seven, today is
    // appended and no new cycle starts.
    kept.days = {{"2023-12-31", true, false}};
    kept.count = 1;
    services.settings.setString("CacheKeys_SignData", toJson(kept));
    start();
    ASSERT_EQ(days(), (std::vector<std::string>{"2023-12-31", "2024-01-01"}));
    EXPECT_TRUE(Data::signData.days[0].geted);
    EXPECT_EQ(Data::signData.count, 1);
}

// --- claims ---------------------------------------------------------------------------------------

class SignClaims : public SignCalendar {
  protected:
    /// A calendar of `n` login days, today the last.
    void calendarOf(std::size_t n) {
        // The first start falls on the current day, so n days move the clock n - 1 times and entry
        // n - 1 is today. This holds up to 7, because an eighth day would begin a new cycle.
        for (std::size_t d = 0; d < n; ++d) {
            if (d > 0) moveDays(1);
            SignDataCtrl::resetDayCheck();
            start();
        }
    }
};

// Each case: the entry claimed and what the player gains (level 2: coinOffline 2, and coin-scaled
// grants times the rate 2).
struct RewardCase {
    const char* name;
    std::size_t entry;
    double coin, diamond;
    int shards;
    bool hero;
};

class SignRewards : public SignClaims, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(SignRewards, APlainClaimPaysItsEntrysRow) {
    const RewardCase& c = GetParam();
    calendarOf(7);
    // Cleared after the starts, so the balance compared below is the gain of this claim alone.
    Data::gameData.coin = 0;
    // The entry's position picks the row, not the date of claiming: entry 0 is claimed on the
    // seventh day here and still pays the first row.
    const auto got = SignDataCtrl::claim(c.entry, Claim::Normal);
    ASSERT_TRUE(got);
    EXPECT_EQ(Data::gameData.coin, c.coin);
    EXPECT_EQ(Data::gameData.diamond, c.diamond);
    EXPECT_EQ(Data::getFragmentNum(101), c.shards);
    EXPECT_EQ(Data::getHeroDataWithHeroId(11) != nullptr, c.hero);
    EXPECT_TRUE(Data::signData.days[c.entry].geted);
    EXPECT_FALSE(Data::signData.days[c.entry].getedAd);
    EXPECT_EQ(Data::signData.count, 1);
}

// Coin takes two factors: 300 x 2 for the level is 600, and x 2 for the rate is 1200. The zeros
// matter too: entry 4 must bring 50 diamonds and neither coin nor shards, so paying a second pair
// of those would show.
INSTANTIATE_TEST_SUITE_P(Rows, SignRewards,
                         ::testing::Values(RewardCase{"CoinIsTheLevelsCoinUnitThenCoinScaled", 0, 300 * 2 * 2,
                                                      0, 0, false},
                                           RewardCase{"Diamonds", 1, 0, 20, 0, false},
                                           // 600.5 x 2 = 1201 (no half), then x 2.
                                           RewardCase{"CoinUnitRoundedBeforeTheRate", 2, 2402, 0, 0, false},
                                           RewardCase{"Shards", 3, 0, 0, 15, false},
                                           RewardCase{"OnlyTheFirstPairOfARowIsPaid", 4, 0, 50, 0, false},
                                           RewardCase{"TheSeventhDaysHero", 6, 0, 0, 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SignClaims, AnOldUnclaimedEntryPaysItsOwnRowNotTodays) {
    calendarOf(3);
    Data::gameData.diamond = 0;
    // Today is entry 2, but the second entry is claimed and pays the second row's 20 diamonds.
    // Today's own claim stays open.
    ASSERT_TRUE(SignDataCtrl::claim(1, Claim::Normal));
    EXPECT_EQ(Data::gameData.diamond, 20);
    EXPECT_FALSE(Data::signData.days[2].geted);
}

TEST_F(SignClaims, EachClaimIsTakenOnceAndTheBoostedOneFollowsThePlainOne) {
    calendarOf(2);
    struct Step {
        std::size_t entry;
        Claim kind;
        bool granted;
    };
    // The steps share one calendar, so their order matters. The count after each step runs 0, 1,
    // 1, 2, 2, 3, 3, with plain and boosted claims counted alike. Entry 2 is one past the end of a
    // two-day calendar and is refused.
    const Step steps[] = {
        {0, Claim::Boosted, false},  // the plain claim comes first
        {0, Claim::Normal, true},   {0, Claim::Normal, false}, {0, Claim::Boosted, true},
        {0, Claim::Boosted, false}, {1, Claim::Normal, true},  {2, Claim::Normal, false},  // no entry
    };
    int count = 0;
    for (const Step& s : steps) {
        // Read before each claim, so that a refused one can be shown to upload nothing.
        const std::size_t before = uploadCount("sign");
        const bool granted = SignDataCtrl::claim(s.entry, s.kind).has_value();
        EXPECT_EQ(granted, s.granted)
            << "entry " << s.entry << (s.kind == Claim::Normal ? " plain" : " boosted");
        count += granted;
        EXPECT_EQ(Data::signData.count, count);
        EXPECT_EQ(uploadCount("sign"), before + (granted ? 1 : 0)) << "a claim saves with upload";
    }
    EXPECT_TRUE(Data::signData.days[0].geted && Data::signData.days[0].getedAd);
    EXPECT_TRUE(SignDataCtrl::hasOpenClaim()) << "the second day still has its boosted claim";
    EXPECT_EQ(stored("CacheKeys_SignData"), toJson(Data::signData));
}

TEST_F(SignClaims, AClaimNeverAddsAnEntry) {
    calendarOf(1);
    moveDays(1);  // a new day, but the game has not noticed it yet
    // The entry is chosen by index, so yesterday's can still be claimed. Adding the new day is
    // left to a start or the day check.
    ASSERT_TRUE(SignDataCtrl::claim(0, Claim::Normal));
    EXPECT_EQ(days(), std::vector<std::string>{"2024-01-01"});
}

}  // namespace
