/*
 * Swaps a recording sink into the engine's log on construction and puts the earlier one back on
 * destruction, so nested captures must end in reverse order.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

/// Captures log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<Sink>()) { previous_ = engine::Log::setSink(sink_); }
    ~LogCapture() { engine::Log::setSink(previous_); }

    std::vector<std::string> lines() const {
        std::lock_guard guard(sink_->lock);
        return sink_->lines;
    }
    bool contains(const std::string& line) const {
        // One copy serves both ends of the search, since each call to lines() returns a separate
        // vector.
        auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

  private:
    struct Sink : engine::LogSink {
        std::mutex lock;
        std::vector<std::string> lines;
        void write(engine::LogLevel, std::string_view line) override {
            // The lock lets other threads log while a test reads the lines.
            std::lock_guard guard(lock);
            lines.emplace_back(line);
        }
    };
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<engine::LogSink> previous_;
};
