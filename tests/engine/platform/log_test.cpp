/*
 * Checks that log lines reach the installed sink with their level and text, that the minimum level
 * filters them and that several threads can log at once. Sink and level are global, so the fixture
 * installs a capturing sink before each test and afterwards puts back the earlier sink and the
 * Info level.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

using namespace engine;

namespace {

class CaptureSink final : public LogSink {
  public:
    void write(LogLevel level, std::string_view line) override {
        // The thread test logs from four threads, so the vector is locked while it grows. The line
        // is copied because a view does not own its text.
        std::lock_guard lock(mutex);
        lines.emplace_back(level, std::string(line));
    }
    std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

class LogTest : public ::testing::Test {
  protected:
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    std::shared_ptr<LogSink> previous;
    // setSink() returns the sink it replaces, which TearDown() needs.
    void SetUp() override { previous = Log::setSink(sink); }
    void TearDown() override {
        Log::setMinimumLevel(LogLevel::Info);
        Log::setSink(previous);
    }
};

}  // namespace

TEST_F(LogTest, SinkReceivesLinesWithTheirLevel) {
    Log::info("boot");
    Log::warning("slow");
    Log::error("没有冲对象池创建,却用对象池返回:x");
    ASSERT_EQ(sink->lines.size(), 3u);
    EXPECT_EQ(sink->lines[0], (std::pair<LogLevel, std::string>{LogLevel::Info, "boot"}));
    EXPECT_EQ(sink->lines[1].first, LogLevel::Warning);
    EXPECT_EQ(sink->lines[2].second, "没有冲对象池创建,却用对象池返回:x");
}

TEST_F(LogTest, MinimumLevelDropsQuieterLines) {
    Log::setMinimumLevel(LogLevel::Warning);
    Log::info("dropped");
    Log::warning("kept");
    Log::error("kept too");
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_EQ(sink->lines[0].second, "kept");
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::info("thread " + std::to_string(t));
        });
    for (auto& th : threads) th.join();
    // 4 threads times 200 lines. All threads are joined, so the size can be read without the
    // mutex.
    EXPECT_EQ(sink->lines.size(), 800u);
}

TEST_F(LogTest, NullSinkRestoresTheDefaultAndHandsBackTheOldOne) {
    auto mine = Log::setSink(nullptr);
    EXPECT_EQ(mine, sink);
    Log::info("to stderr");
    EXPECT_TRUE(sink->lines.empty());
    // Restores the state SetUp() left.
    Log::setSink(sink);
}
