/*
 * Checks the JSON made from FrameStats, first its numbers for a known window and then the file
 * written from it, with the error text when the path cannot be written.
 */
#include "app/display/FrameReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/FrameStats.h"

namespace {

TEST(FrameReport, CarriesRateAndPercentilesOfTheWindowAndEveryFrameCounted) {
    // The window holds 4 frames while 5 are added. The four left last 0.10 s together, so the rate
    // is 4 / 0.10 = 40; of 10, 20, 30 and 40 ms the p50 is 20 and the p99 is 40.
    engine::FrameStats stats(4);
    for (double seconds : {1.0, 0.01, 0.02, 0.03, 0.04}) stats.add(seconds);  // the slow first one slid out
    const nlohmann::json report = frameReportJson(stats, "window");
    EXPECT_EQ(report["run"], "window");
    EXPECT_EQ(report["frames"], 5);
    EXPECT_EQ(report["windowFrames"], 4);
    EXPECT_NEAR(report["framesPerSecond"].get<double>(), 40, 1e-9);
    EXPECT_NEAR(report["frameTimeMs"]["p50"].get<double>(), 20, 1e-9);
    EXPECT_NEAR(report["frameTimeMs"]["p99"].get<double>(), 40, 1e-9);
}

TEST(FrameReport, WritesTheFileOrSaysWhyNot) {
    const auto dir = std::filesystem::temp_directory_path() / ("frame-report-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FrameStats stats;
    stats.add(0.016);
    std::string error;
    ASSERT_TRUE(writeFrameReport(stats, "screenshot", (dir / "r.json").string(), error)) << error;
    std::ifstream in(dir / "r.json");
    const nlohmann::json back = nlohmann::json::parse(in);
    EXPECT_EQ(back["run"], "screenshot");
    EXPECT_NEAR(back["frameTimeMs"]["p99"].get<double>(), 16, 1e-9);

    // The parent folder was not created, so the file cannot be opened.
    const std::string unwritable = (dir / "missing" / "r.json").string();
    EXPECT_FALSE(writeFrameReport(stats, "screenshot", unwritable, error));
    EXPECT_EQ(error, "cannot write " + unwritable);
    std::filesystem::remove_all(dir);
}

}  // namespace
