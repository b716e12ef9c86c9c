#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "config/Config.h"
#include "engine/platform/Log.h"

// Keeps the log lines written while a test runs.
class CapturedLog : public engine::LogSink {
  public:
    void write(engine::LogLevel, std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& line) const {
        for (const auto& l : lines())
            if (l == line) return true;
        return false;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// A scratch folder of this test process: CTest runs the cases of one binary as parallel
/// processes, so a fixed name would be shared and removed under another case's feet.
inline std::string processTempDir(const std::string& stem) {
    return testing::TempDir() + stem + "_" + std::to_string(::getpid());
}

inline std::string smallConfigPath() {
    return std::string(ORCHARD_TEST_DATA_DIR) + "/config/small_config.json";
}

// Publishes the small test document for the test and an empty one afterwards, and captures the log.
class SmallConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink_ = engine::Log::setSink(log_);
        Config::LoadResult result = Config::loadFile(smallConfigPath());
        ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        Config::publish(std::move(result.root));
    }
    void TearDown() override {
        Config::publish(nullptr);
        engine::Log::setSink(previousSink_);
    }

    std::shared_ptr<CapturedLog> log_ = std::make_shared<CapturedLog>();

  private:
    std::shared_ptr<engine::LogSink> previousSink_;
};
