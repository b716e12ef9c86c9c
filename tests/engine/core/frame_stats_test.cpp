/*
 * Checks a sliding window of frame times that reports percentiles, a frame rate and a one-line
 * text. Times are added in seconds, while the summary and the text give milliseconds. The cases
 * cover an empty window, known distributions, a full window that drops its oldest entries,
 * unusable times and the text format.
 */
#include "engine/core/FrameStats.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

// Takes milliseconds for readable tables and converts them, since add expects seconds.
FrameStats filled(const std::vector<double>& millis, std::size_t capacity = FrameStats::kDefaultWindow) {
    FrameStats stats(capacity);
    for (double ms : millis) stats.add(ms / 1000.0);
    return stats;
}

TEST(FrameStats, EmptyWindowReportsNothingRatherThanNonsense) {
    const FrameStats stats;
    EXPECT_EQ(stats.size(), 0u);
    EXPECT_EQ(stats.framesSeen(), 0);
    EXPECT_EQ(stats.framesPerSecond(), 0);
    EXPECT_EQ(stats.percentile(50), 0);
    EXPECT_EQ(stats.percentile(99), 0);
    EXPECT_EQ(stats.line(), "FPS --");
}

// Nearest rank: the smallest frame time that at least `percent` of the window does not exceed.
TEST(FrameStats, PercentilesOfKnownFrameTimes) {
    struct Case {
        const char* what;
        std::vector<double> millis;
        double p50Ms, p99Ms, fps;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);  // 1..100 ms, sums to 5050 ms
    std::vector<double> steadyWithOneHitch(239, 16.0);
    steadyWithOneHitch.push_back(100.0);  // one long frame in 240 is under the 99th percentile
    std::vector<double> steadyWithThreeHitches(237, 16.0);
    // The long frames sit in the middle and out of order, so the expected result depends on
    // sorting.
    steadyWithThreeHitches.insert(steadyWithThreeHitches.begin() + 50, {90.0, 100.0, 80.0});
    // The rank is the percentage of the frame count, rounded up. For 240 frames the 99th
    // percentile is rank 238: with one hitch that is still 16 ms, with three it is the smallest
    // hitch, 80 ms. The rate is frames divided by total time, not an average of rates: 10 and 30
    // ms give 2 / 0.04 = 50.
    const Case cases[] = {
        {"one frame", {20}, 20, 20, 50},
        {"two frames", {10, 30}, 10, 30, 50},
        {"unsorted", {40, 10, 30, 20}, 20, 40, 40},
        {"one to a hundred", hundred, 50, 99, 100 / 5.050},
        {"one hitch in 240", steadyWithOneHitch, 16, 16, 240 / (0.016 * 239 + 0.1)},
        {"three hitches in 240", steadyWithThreeHitches, 16, 80, 240 / (0.016 * 237 + 0.27)},
    };
    for (const Case& c : cases) {
        const FrameStats stats = filled(c.millis);
        const FrameStats::Summary s = stats.summary();
        // The default window must hold at least 240 frames, or the two longest cases would lose
        // entries.
        EXPECT_EQ(s.frames, c.millis.size()) << c.what;
        EXPECT_NEAR(s.p50Ms, c.p50Ms, 1e-9) << c.what;
        EXPECT_NEAR(s.p99Ms, c.p99Ms, 1e-9) << c.what;
        EXPECT_NEAR(s.framesPerSecond, c.fps, 1e-9) << c.what;
    }
}

TEST(FrameStats, WindowSlidesOverTheMostRecentFrames) {
    FrameStats stats(4);
    for (double ms : {100.0, 100.0, 100.0, 100.0}) stats.add(ms / 1000);
    EXPECT_NEAR(stats.percentile(50), 0.1, 1e-12);
    // Each new frame pushes out the oldest; after four the slow start is forgotten.
    const double expectedP99[] = {0.1, 0.1, 0.1, 0.01};
    // The median of four is rank 2, so it drops once two fast frames are in. The 99th percentile
    // is rank 4, the maximum, and stays at 0.1 until the last slow frame is gone.
    const double expectedP50[] = {0.1, 0.01, 0.01, 0.01};
    for (int i = 0; i < 4; ++i) {
        stats.add(0.01);
        EXPECT_EQ(stats.size(), 4u);
        EXPECT_NEAR(stats.percentile(99), expectedP99[i], 1e-12) << "after " << i + 1 << " fast frames";
        EXPECT_NEAR(stats.percentile(50), expectedP50[i], 1e-12) << "after " << i + 1 << " fast frames";
    }
    EXPECT_NEAR(stats.framesPerSecond(), 100, 1e-9);
    // This counts all frames added since the start, 4 slow and 4 fast, and is not limited by the
    // window.
    EXPECT_EQ(stats.framesSeen(), 8);
    // Many laps round the ring keep exactly the last four.
    for (int i = 0; i < 1001; ++i) stats.add(i < 997 ? 0.5 : 0.02);
    // Percentiles 0 and 100 are the extremes, so both being 0.02 proves that no 0.5 remains.
    EXPECT_NEAR(stats.percentile(0), 0.02, 1e-12);
    EXPECT_NEAR(stats.percentile(100), 0.02, 1e-12);
    stats.clear();
    EXPECT_EQ(stats.size(), 0u);
    EXPECT_EQ(stats.framesSeen(), 0);
}

TEST(FrameStats, BadTimesCountAsInstantFramesAndNeverPoisonTheWindow) {
    FrameStats stats;
    // The last three are stored as 0, giving 0, 0, 0, 0.02 when sorted. Rank 2 is then 0, rank 4
    // is 0.02, and the rate is 4 / 0.02 = 200. A stored NaN would break both the sort and the sum.
    for (double t :
         {0.02, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        stats.add(t);
    EXPECT_EQ(stats.size(), 4u);
    EXPECT_NEAR(stats.percentile(99), 0.02, 1e-12);
    EXPECT_NEAR(stats.percentile(50), 0, 1e-12);
    EXPECT_NEAR(stats.framesPerSecond(), 200, 1e-9);
    FrameStats zeros;
    zeros.add(0);
    EXPECT_EQ(zeros.framesPerSecond(), 0) << "no time passed: no rate rather than infinity";
}

TEST(FrameStats, LineShowsRateAndBothPercentiles) {
    // Three frames take 51 ms, and 3 / 0.051 rounds to 58.8.
    EXPECT_EQ(filled({16, 17, 18}).line(), "FPS 58.8  p50 17.00 ms  p99 18.00 ms");
    EXPECT_EQ(filled({0.25}).line(), "FPS 4000.0  p50 0.25 ms  p99 0.25 ms");
}

}  // namespace
}  // namespace engine
