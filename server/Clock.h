#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace orchard_cloud {

/// Milliseconds since the Unix epoch (UTC). Injected everywhere so tests can move time.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

class SystemClock final : public Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

/// Only moves when told to; safe to read from the server's worker threads.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t startMs) : now_(startMs) {}
    std::int64_t nowMs() const override { return now_.load(); }
    void set(std::int64_t ms) { now_.store(ms); }
    void advance(std::int64_t ms) { now_.fetch_add(ms); }

  private:
    std::atomic<std::int64_t> now_;
};

}  // namespace orchard_cloud
