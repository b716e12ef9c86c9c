#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Frames per second and frame-time percentiles over the last `capacity` frames. The caller
/// measures each frame and passes its duration in; nothing here reads a clock.
class FrameStats {
  public:
    static constexpr std::size_t kDefaultWindow = 240;

    struct Summary {
        std::size_t frames = 0;  // frames in the window
        double framesPerSecond = 0;
        double p50Ms = 0;
        double p99Ms = 0;
    };

    explicit FrameStats(std::size_t capacity = kDefaultWindow);

    /// Records one frame that took `seconds`; the oldest frame leaves a full window.
    void add(double seconds);
    void clear();

    std::size_t capacity() const { return capacity_; }
    std::size_t size() const { return times_.size(); }
    /// Every frame recorded since the start or the last clear, not only the window's.
    long long framesSeen() const { return seen_; }

    /// Frames in the window divided by the time they took; 0 with no frames or no time.
    double framesPerSecond() const;
    /// The nearest-rank `percent` percentile of the window's frame times in seconds; 0 when empty.
    double percentile(double percent) const;
    Summary summary() const;
    /// One short line for an on-screen overlay, e.g. "FPS 60.0  p50 16.67 ms  p99 18.20 ms".
    std::string line() const;

  private:
    std::size_t capacity_;
    std::vector<double> times_;  // a ring once full; `next_` is the slot the next frame takes
    std::size_t next_ = 0;
    long long seen_ = 0;
};

}  // namespace engine
