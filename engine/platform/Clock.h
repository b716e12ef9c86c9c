#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The device's local wall clock. A time is milliseconds from 1970-01-01 00:00:00 local time to
/// now on the same clock, so the zone offset is part of the count and calendar arithmetic on it
/// is plain UTC arithmetic.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;

    /// "yyyy-MM-dd" of `nowMs()`.
    std::string todayText() const { return dayText(nowMs()); }
    /// Whole seconds from now until 23:59:59 of today, fraction dropped (0 during the last second).
    std::int64_t secondsLeftToday() const;
    static std::string dayText(std::int64_t localMs);
};

/// The real clock: system time plus the local zone's offset.
class SystemClock final : public Clock {
  public:
    std::int64_t nowMs() const override;
};

/// A clock that only moves when told to; for tests and deterministic simulation.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t startMs = 0) : now_(startMs) {}
    std::int64_t nowMs() const override { return now_; }
    void set(std::int64_t ms) { now_ = ms; }
    void advance(std::int64_t ms) { now_ += ms; }

  private:
    std::int64_t now_;
};

}  // namespace engine
