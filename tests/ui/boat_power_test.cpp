/*
 * Checks the boat power bar, which fills tick by tick, becomes usable once it passes its limit,
 * and drains while a press holds it. The level and the speed-up flag live in Data::runTimeData, so
 * the fixture resets Data before each test. A tick returns a Change when the bar becomes full or
 * runs out, and the tests count ticks to hit those moments exactly.
 */
#include "ui/BoatPower.h"

#include <gtest/gtest.h>

#include "data/Data.h"

namespace {

// Small whole numbers keep the sums exact: five ticks make the bar usable, and a held bar goes
// from 4 to 1 and then below zero.
BoatPower::Settings settings() {
    BoatPower::Settings s;
    s.addPerTick = 1;
    s.costPerTick = 3;
    s.limit = 4;
    s.steps = {0.7f, 0.3f, 0.f};
    s.colours = {"#41D35B", "#F6C343", "#EC5B43"};
    return s;
}

class BoatPowerTest : public ::testing::Test {
  protected:
    void SetUp() override { Data::reset(); }
    void ticks(int n) {
        // Keeps just the last tick's change, so a test that looks for an event must end its run on
        // that tick.
        for (int i = 0; i < n; ++i) last = power.tick();
    }
    BoatPower power{settings()};
    BoatPower::Change last = BoatPower::Change::None;
};

TEST_F(BoatPowerTest, BecomesUsableOnlyPastTheLimitAndIsCappedThere) {
    ticks(4);
    EXPECT_FLOAT_EQ(Data::runTimeData.boatPow, 4) << "exactly the limit";
    EXPECT_FALSE(power.able()) << "reaching the limit is not enough";
    EXPECT_FALSE(power.press()) << "a press while filling asks for the boost offer";
    // The fifth tick would bring the bar to 5, past the limit of 4, so it reports BecameFull and
    // the level is cut back to 4.
    ticks(1);
    EXPECT_EQ(last, BoatPower::Change::BecameFull);
    EXPECT_TRUE(power.able());
    EXPECT_FLOAT_EQ(Data::runTimeData.boatPow, 4) << "capped at the limit";
    ticks(5);
    EXPECT_FLOAT_EQ(Data::runTimeData.boatPow, 4) << "a full bar that is not held stays full";
}

TEST_F(BoatPowerTest, ReleasingWhileFillingChangesNothing) {
    ticks(2);
    power.release();
    EXPECT_FALSE(Data::runTimeData.isBoatPowSpeeding);
    ticks(1);
    EXPECT_FLOAT_EQ(Data::runTimeData.boatPow, 3);
}

TEST_F(BoatPowerTest, HoldingUntilEmptyStopsTheSpeedUpOnceAndNothingMoreUntilFull) {
    ticks(5);
    ASSERT_TRUE(power.press());
    EXPECT_TRUE(Data::runTimeData.isBoatPowSpeeding);
    ticks(1);  // 4 - 3 = 1
    EXPECT_EQ(last, BoatPower::Change::None);
    ticks(1);  // below zero
    EXPECT_EQ(last, BoatPower::Change::RanOut);
    EXPECT_FLOAT_EQ(Data::runTimeData.boatPow, 0);
    EXPECT_FALSE(Data::runTimeData.isBoatPowSpeeding);
    EXPECT_FALSE(power.able());
    // Held on: the bar fills again, no second run-out.
    int ranOut = 0;
    // Four ticks bring the bar from 0 back to 4, which is the limit but not past it, so the
    // speed-up stays off.
    for (int i = 0; i < 4; ++i)
        if (power.tick() == BoatPower::Change::RanOut) ++ranOut;
    EXPECT_EQ(ranOut, 0);
    EXPECT_FALSE(Data::runTimeData.isBoatPowSpeeding);
}

TEST_F(BoatPowerTest, DrainingToExactlyZeroKeepsThePowerUsable) {
    BoatPower::Settings s = settings();
    // With a cost of 2 the bar goes 4, 2, 0, and running out needs a level below zero, so it takes
    // a third tick.
    s.costPerTick = 2;
    BoatPower even(s);
    for (int i = 0; i < 5; ++i) even.tick();
    ASSERT_TRUE(even.press());
    EXPECT_EQ(even.tick(), BoatPower::Change::None);  // 2
    EXPECT_EQ(even.tick(), BoatPower::Change::None);  // 0: not below
    EXPECT_TRUE(even.able());
    EXPECT_EQ(even.tick(), BoatPower::Change::RanOut);
}

TEST_F(BoatPowerTest, AGrantedBoostMakesThePowerUsableOnTheNextTick) {
    ticks(1);
    // The refill does not make the power usable by itself; the next tick carries the bar past the
    // limit and reports it.
    power.refill();
    EXPECT_FALSE(power.able());
    ticks(1);
    EXPECT_EQ(last, BoatPower::Change::BecameFull);
    EXPECT_TRUE(power.press());
}

TEST_F(BoatPowerTest, TheBarColourIsTheFirstStepItsFillReaches) {
    struct Case {
        float fill;
        std::size_t step;
    };
    // Steps are tried from the top: 0.69 misses 0.7 but reaches 0.3, giving step 1. A fill of -0.1
    // reaches none and falls back to step 0.
    const Case cases[] = {{1.f, 0}, {0.7f, 0}, {0.69f, 1}, {0.3f, 1}, {0.29f, 2}, {0.f, 2}, {-0.1f, 0}};
    for (const Case& c : cases) EXPECT_EQ(power.colourStep(c.fill), c.step) << c.fill;
}

}  // namespace
