/*
 * Turns elapsed time into fractional tokens whenever a key is touched, so no timer runs. One mutex
 * covers the bucket map; `refill` and `forgetFullBuckets` lock nothing themselves and rely on
 * `take` holding it.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace orchard_cloud {

namespace {
// Past this many keys, buckets that have filled up again are dropped: they hold no information.
constexpr std::size_t kPruneAbove = 100'000;
}  // namespace

// With refillMs 30000, a bucket at 0.5 tokens last updated 15000 ms ago reaches 1.0. An interval
// below 1 counts as 1, which avoids dividing by zero.
void RateLimiter::refill(Bucket& bucket, std::int64_t nowMs) const {
    std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - bucket.updatedMs);
    double refillMs = static_cast<double>(std::max<std::int64_t>(1, limit_.refillMs));
    bucket.tokens =
        std::min(static_cast<double>(limit_.burst), bucket.tokens + static_cast<double>(elapsed) / refillMs);
    // Never moves back, so a clock that steps backwards cannot credit the same span twice.
    bucket.updatedMs = std::max(bucket.updatedMs, nowMs);
}

void RateLimiter::forgetFullBuckets(std::int64_t nowMs) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        refill(it->second, nowMs);
        it = it->second.tokens >= limit_.burst ? buckets_.erase(it) : std::next(it);
    }
}

RateDecision RateLimiter::take(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kPruneAbove) forgetFullBuckets(nowMs);
    // A new key starts full; `try_emplace` leaves an existing bucket as it was.
    auto [it, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(limit_.burst), nowMs});
    Bucket& bucket = it->second;
    refill(bucket, nowMs);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return {true, 0};
    }
    // At 0.25 tokens and refillMs 30000, 22500 ms are missing, reported as 23 s.
    double missingMs = (1.0 - bucket.tokens) * static_cast<double>(limit_.refillMs);
    return {false, std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(missingMs / 1000.0)))};
}

}  // namespace orchard_cloud
