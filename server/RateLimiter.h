#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orchard_cloud {

/// A token bucket: `burst` attempts at once, then one more every `refillMs`.
struct RateLimit {
    int burst = 10;
    std::int64_t refillMs = 30'000;
};

struct RateDecision {
    bool allowed = true;
    std::int64_t retryAfterSeconds = 0;  // when refused: whole seconds until one attempt is back
};

/// Buckets by key ("a:<email>", "ip:<address>"...). Thread-safe; time is passed in.
class RateLimiter {
  public:
    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    /// Takes one attempt from the key's bucket when there is one.
    RateDecision take(const std::string& key, std::int64_t nowMs);

  private:
    struct Bucket {
        double tokens;
        std::int64_t updatedMs;
    };

    void refill(Bucket& bucket, std::int64_t nowMs) const;
    void forgetFullBuckets(std::int64_t nowMs);

    RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace orchard_cloud
