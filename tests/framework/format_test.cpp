/*
 * Pins down how numbers, durations, clock times and enum names turn into text and back. The number
 * and duration tests walk tables of inputs and literal results with non-fatal checks, so one bad
 * row does not hide the rest. The clock test needs its services object alive for every TimeHelper
 * call and moves that object's clock between checks. The enum test supplies its own small enum and
 * name table for the ExtEnum templates to look up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include "framework/ExtEnum.h"
#include "framework/StrHelper.h"
#include "framework/TimeHelper.h"
#include "support/TestGameServices.h"

namespace {
struct NumCase {
    double value;
    const char* expected;
};
}  // namespace

TEST(StrHelperTest, ShortForm) {
    // Below 1000 there is no unit and no decimal, and anything under 1, negatives included, gives
    // "0". From 1000 on there is one decimal: 1150 / 1000 is 1.15, which as a double sits just
    // under the half, yet the result must be 1.2K.
    const std::vector<NumCase> cases = {
        {0, "0"},
        {0.99, "0"},
        {-5, "0"},
        {1, "1"},
        {1.5, "2"},  // halves away from zero
        {999.4, "999"},
        {999.6, "1000"},
        {1000, "1.0K"},
        {1050, "1.1K"},  // half away from zero on the decimal too
        {1250, "1.3K"},
        {1150, "1.2K"},
        {999999, "1000.0K"},  // the unit follows the value, not the rounded result
        {2500000, "2.5M"},
        {1e9, "1.0B"},
        {1.23e12, "1.2T"},
        {4.56e15, "4.6Q"},
        {7e18, "7.0A"},
        {3e21, "3.0AA"},
        {2e66, "2.0AP"},
    };
    for (const NumCase& c : cases) EXPECT_EQ(StrHelper::num2str_5(c.value), c.expected) << c.value;
}

TEST(StrHelperTest, LongForm) {
    // The long form keeps plain digits up to a million and then uses a unit one step smaller than
    // the short form. Without a unit the value is rounded (999.5 gives 1,000); with one it is cut:
    // 12345678 / 1000 = 12345.678 gives 12,345K.
    const std::vector<NumCase> cases = {
        {0.5, "0"},
        {1, "1"},
        {999.5, "1,000"},
        {123456, "123,456"},
        {999999, "999,999"},
        {1000000, "1,000K"},
        {12345678, "12,345K"},
        {1234567890, "1,234M"},
        {999999999, "999,999K"},  // rounded down, never up into the next unit
        {2e66, "2,000AO"},
        {5.5e69, "5,500AP"},
        {2e71, "200,000AP"},
    };
    for (const NumCase& c : cases) EXPECT_EQ(StrHelper::num2str_7(c.value), c.expected) << c.value;
}

// Just below a unit boundary the long form rounds down and keeps at most six digits before the
// unit; exactly on it the next unit starts.
TEST(StrHelperTest, LongFormAtUnitBoundaries) {
    // Most boundaries come as a pair: the nearest double below, which must stay on the old unit,
    // and the boundary itself, which must move to the next.
    const std::vector<NumCase> cases = {
        {999999.4, "999,999"},
        {999999999999.0, "999,999M"},
        {1e12, "1,000B"},
        {999999999999999.0, "999,999B"},
        {999999999999999.875, "999,999B"},  // the largest double below 1e15
        {1e15, "1,000T"},
        {999999999999999872.0, "999,999T"},  // the largest double below 1e18
        {999999999999999999.0, "1,000Q"},    // which is 1e18 as a double
        {std::nextafter(1e21, 0.0), "999,999Q"},
        {1e21, "1,000A"},
        {std::nextafter(1e24, 0.0), "999,999A"},
        {1e24, "1,000AA"},  // the double 1e24 is a little below 10^24 and still counts as it
        {2e24, "2,000AA"},
        {123456.789e21, "123,456AA"},
        {std::nextafter(1e33, 0.0), "999,999AC"},  // past the exact powers: no rounding up either
        {1e33, "1,000AD"},
        {3e45, "3,000AH"},
        {std::nextafter(1e66, 0.0), "999,999AN"},
        {1e66, "1,000AO"},
    };
    for (const NumCase& c : cases) {
        const std::string text = StrHelper::num2str_7(c.value);
        // The default six digits would print both sides of a boundary alike, so the message asks
        // for 21.
        EXPECT_EQ(text, c.expected) << std::setprecision(21) << c.value;
        // With no unit the search returns npos and substr takes the whole text, so "999,999" and
        // "999,999AC" both leave seven characters.
        const std::string digits = text.substr(0, text.find_first_not_of("0123456789,"));
        EXPECT_LE(digits.size(), 7u) << "at most six digits and a separator before the unit: " << text;
    }
}

// AP stands for 1e66 and is the last unit, so larger values only grow the number: 3e72 / 1e66 =
// 3,000,000, past the usual six digits. The short form puts no separators in its 5000.0.
TEST(StrHelperTest, BeyondTheUnitTableStaysOnTheLastUnit) {
    EXPECT_EQ(StrHelper::num2str_5(5e69), "5000.0AP");
    EXPECT_EQ(StrHelper::num2str_7(3e72), "3,000,000AP");
}

TEST(StrHelperTest, Durations) {
    struct Case {
        double seconds;
        const char* ms;
        const char* hms;
        const char* hm;
    };
    // The leading field never wraps: 3725 s is 62 * 60 + 5, so minutes reach 62, and 360000 s
    // gives 100 hours. The hour-minute form pads nothing and drops the seconds.
    const std::vector<Case> cases = {
        {0, "00:00", "00:00:00", "0h0m"},
        {59.9, "00:59", "00:00:59", "0h0m"},  // the fraction is dropped first
        {125, "02:05", "00:02:05", "0h2m"},
        {3725, "62:05", "01:02:05", "1h2m"},
        {6000, "100:00", "01:40:00", "1h40m"},
        {360000, "6000:00", "100:00:00", "100h0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(StrHelper::sec2ms(c.seconds), c.ms);
        EXPECT_EQ(StrHelper::sec2hms(c.seconds), c.hms);
        EXPECT_EQ(StrHelper::sec2hm(c.seconds), c.hm);
        EXPECT_EQ(StrHelper::sec2ms(static_cast<float>(c.seconds)), c.ms);
    }
    // Integer arguments have to compile without a cast as well as float and double ones.
    EXPECT_EQ(StrHelper::sec2ms(125), "02:05");
    EXPECT_EQ(StrHelper::sec2hms(std::int64_t{3725}), "01:02:05");
}

TEST(TimeHelperTest, ReadsTheInstalledClock) {
    // 2024-03-09 23:59:59.400 on the local clock.
    TestGameServices services(1710028799400);
    EXPECT_EQ(TimeHelper::getCurrentMilliseSecond(), 1710028799400);
    EXPECT_EQ(TimeHelper::getTodayStr(), "2024-03-09");
    // The day is counted down to 23:59:59, so its last second has nothing left and midnight has
    // 86399 seconds, not 86400.
    EXPECT_EQ(TimeHelper::getTodayLeftSecond(), 0);
    EXPECT_EQ(TimeHelper::getTodayLeftTimeHHmmss(), "00:00:00");

    services.clock.set(1709942400000);  // 2024-03-09 00:00:00.000
    EXPECT_EQ(TimeHelper::getTodayLeftSecond(), 86399);
    EXPECT_EQ(TimeHelper::getTodayLeftTimeHHmmss(), "23:59:59");
    // The step is in milliseconds: 86400 * 1000 is exactly one day, from midnight to midnight.
    services.clock.advance(86400 * 1000);
    EXPECT_EQ(TimeHelper::getTodayStr(), "2024-03-10");
}

namespace {
enum class HeroQuality { None = 0, Low = 1, Middle = 2, High = 3 };
// The parameter has no name because only its type matters: it selects this overload. Keeping the
// function in the enum's own namespace lets argument-dependent lookup find it from a template.
constexpr auto enumEntries(HeroQuality) {
    return std::array{EnumEntry<HeroQuality>{"None", HeroQuality::None},
                      EnumEntry<HeroQuality>{"Low", HeroQuality::Low},
                      EnumEntry<HeroQuality>{"Middle", HeroQuality::Middle},
                      EnumEntry<HeroQuality>{"High", HeroQuality::High}};
}
}  // namespace

TEST(ExtEnumTest, NamesAreComparedExactly) {
    EXPECT_EQ(ExtEnum::GetValueInEnum<HeroQuality>("High"), 3);
    // A failed lookup gives -1, since 0 is already the value of a real entry, None.
    EXPECT_EQ(ExtEnum::GetValueInEnum<HeroQuality>("high"), -1);
    EXPECT_EQ(ExtEnum::GetValueInEnum<HeroQuality>(""), -1);
    EXPECT_EQ(ExtEnum::ToInt(HeroQuality::Middle), 2);
    EXPECT_EQ(ExtEnum::name(HeroQuality::Low), "Low");
    EXPECT_EQ(ExtEnum::parse<HeroQuality>("None"), HeroQuality::None);
}
