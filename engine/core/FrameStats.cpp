/*
 * Holds recent frame durations in a fixed-size window and computes rate and percentiles from it on
 * request.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

// At least one slot, so the modulo in add() never divides by zero.
FrameStats::FrameStats(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {
    times_.reserve(capacity_);
}

void FrameStats::add(double seconds) {
    // A clock that stepped back or a non-number must not poison the window.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    ++seen_;
    if (times_.size() < capacity_) {
        times_.push_back(seconds);
        return;
    }
    // With capacity 3, the fourth frame overwrites slot 0, the oldest, and next_ becomes 1.
    times_[next_] = seconds;
    next_ = (next_ + 1) % capacity_;
}

void FrameStats::clear() {
    times_.clear();
    next_ = 0;
    seen_ = 0;
}

double FrameStats::framesPerSecond() const {
    const double total = std::accumulate(times_.begin(), times_.end(), 0.0);
    if (times_.empty() || total <= 0) return 0;
    return static_cast<double>(times_.size()) / total;
}

double FrameStats::percentile(double percent) const {
    if (times_.empty()) return 0;
    // Works on a copy, since nth_element reorders its input and the ring relies on slot order to
    // find the oldest frame.
    std::vector<double> sorted = times_;
    const double wanted =
        std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // For 240 frames, percent 99 gives ceil(237.6) = 238, so index 237 is read. Percent 0 gives
    // rank 0, which is raised to 1 to keep the index valid.
    const std::size_t rank = std::clamp<std::size_t>(static_cast<std::size_t>(wanted), 1, sorted.size());
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1), sorted.end());
    return sorted[rank - 1];
}

FrameStats::Summary FrameStats::summary() const {
    return {times_.size(), framesPerSecond(), 1000.0 * percentile(50), 1000.0 * percentile(99)};
}

std::string FrameStats::line() const {
    if (times_.empty()) return "FPS --";
    const Summary s = summary();
    char text[96];
    std::snprintf(text, sizeof text, "FPS %.1f  p50 %.2f ms  p99 %.2f ms", s.framesPerSecond, s.p50Ms,
                  s.p99Ms);
    return text;
}

}  // namespace engine
