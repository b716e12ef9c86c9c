/*
 * Drives RateLimiter::take with hand-picked millisecond times instead of a real clock, so refills,
 * long waits and backward steps are tested without sleeping.
 */
#include <gtest/gtest.h>

#include "server/RateLimiter.h"

namespace orchard_cloud {
namespace {

TEST(RateLimiterTest, BurstThenOneAttemptPerRefill) {
    RateLimiter limiter({3, 10'000});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.take("a", 0).allowed) << i;
    RateDecision refused = limiter.take("a", 0);
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.retryAfterSeconds, 10);
    // At 4,000 ms, 6,000 ms of the 10,000 ms refill remain, hence 6 seconds. Refused attempts do
    // not push the refill back.
    EXPECT_EQ(limiter.take("a", 4'000).retryAfterSeconds, 6);
    EXPECT_TRUE(limiter.take("a", 10'000).allowed);
    EXPECT_FALSE(limiter.take("a", 10'001).allowed);
    EXPECT_TRUE(limiter.take("b", 10'001).allowed) << "keys are independent";
}

TEST(RateLimiterTest, LongWaitRefillsOnlyUpToTheBurst) {
    RateLimiter limiter({2, 1'000});
    limiter.take("a", 0);
    limiter.take("a", 0);
    // A thousand refill periods have passed, yet the burst of 2 caps what is available.
    EXPECT_TRUE(limiter.take("a", 1'000'000).allowed);
    EXPECT_TRUE(limiter.take("a", 1'000'000).allowed);
    EXPECT_FALSE(limiter.take("a", 1'000'000).allowed);
}

TEST(RateLimiterTest, ClockGoingBackGivesNothingBack) {
    RateLimiter limiter({1, 1'000});
    EXPECT_TRUE(limiter.take("a", 50'000).allowed);
    EXPECT_FALSE(limiter.take("a", 0).allowed);
    // The step back to 0 must not move the reference time; otherwise 50,500 would look like a long
    // wait and be allowed.
    EXPECT_FALSE(limiter.take("a", 50'500).allowed);
    EXPECT_TRUE(limiter.take("a", 51'000).allowed);
}

}  // namespace
}  // namespace orchard_cloud
