/*
 * Sends log lines to one process-wide sink, standard error by default. `Log::write` drops lines
 * below the minimum level before taking the lock, then calls the sink while holding it, so lines
 * from different threads come out one at a time and a slow sink holds up other loggers.
 */
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {

class StderrSink final : public LogSink {
  public:
    void write(LogLevel level, std::string_view line) override {
        // The whole line goes out in a single write, so other output to standard error is less
        // likely to land in the middle of it.
        std::string text = std::string(prefix(level)) + std::string(line) + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
    }

  private:
    static std::string_view prefix(LogLevel level) {
        switch (level) {
            case LogLevel::Info:
                return "[info] ";
            case LogLevel::Warning:
                return "[warning] ";
            case LogLevel::Error:
                return "[error] ";
        }
        return "";
    }
};

struct LogState {
    std::recursive_mutex mutex;  // serialises lines; recursive so a sink may itself log
    // Never null: `setSink` puts a fresh default in place of a null one, and `Log::write` relies
    // on that.
    std::shared_ptr<LogSink> sink = std::make_shared<StderrSink>();
    std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};
};

// Built on first use, which lets constructors of other static objects log already.
LogState& state() {
    static LogState instance;
    return instance;
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    // Relies on the order of the enum, from Info up to Error. Relaxed is enough because the level
    // guards no other data.
    if (static_cast<int>(level) < s.minimumLevel.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(s.mutex);
    s.sink->write(level, line);
}

std::shared_ptr<LogSink> Log::setSink(std::shared_ptr<LogSink> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::shared_ptr<LogSink> previous = std::move(s.sink);
    s.sink = sink ? std::move(sink) : std::make_shared<StderrSink>();
    return previous;
}

void Log::setMinimumLevel(LogLevel level) {
    state().minimumLevel.store(static_cast<int>(level));
}

}  // namespace engine
