#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "world/BoxEntries.h"

namespace {

double freshSum(const BoxEntries& box) {
    double s = 0;
    for (double entry : box) s += entry;
    return s;
}

TEST(BoxEntries, GivesEntriesOldestFirstAndZeroWhenEmpty) {
    BoxEntries box{10, 12};
    box.push_back(2);
    EXPECT_EQ(box, (std::vector<double>{10, 12, 2}));
    EXPECT_EQ(box.sum(), 24);
    EXPECT_EQ(box.takeOldest(), 10);
    EXPECT_EQ(box.takeOldest(), 12);
    EXPECT_EQ(box.front(), 2);
    EXPECT_EQ(box.takeOldest(), 2);
    EXPECT_TRUE(box.empty());
    EXPECT_EQ(box.takeOldest(), 0) << "an empty box gives 0";
    EXPECT_EQ(box.sum(), 0);
    box = {3, 4};
    EXPECT_EQ(box.sum(), 7) << "a box set whole sums what it was given";
    box.clear();
    EXPECT_EQ(box.sum(), 0);
    EXPECT_EQ(box.toVector(), std::vector<double>{});
}

TEST(BoxEntries, APutOrATakeCostsTheSameHoweverFullTheBoxIs) {
    // A late game's box holds entries by the hundred thousand; a put, a take and a look at the sum
    // must not read all of them each time.
    for (std::size_t held : {std::size_t{10}, std::size_t{1000}, std::size_t{100000}}) {
        BoxEntries box;
        for (std::size_t i = 0; i < held; ++i) box.push_back(1);
        const std::size_t before = box.entriesSummed();
        const std::size_t rounds = std::max<std::size_t>(10000, 2 * held);
        for (std::size_t i = 0; i < rounds; ++i) {
            box.push_back(2);
            box.takeOldest();
            (void)box.sum();
        }
        const double perChange =
            static_cast<double>(box.entriesSummed() - before) / (2.0 * static_cast<double>(rounds));
        EXPECT_LE(perChange, 2.0) << held << " entries held";
    }
}

// The kept sum has to match a fresh one through long stretches of puts and takes, also when the
// amounts are far too large for doubles to add exactly (a late game's fruit prices).
struct SumCase {
    const char* name;
    double smallest;
    double largest;
    int keep;          // entries the box holds while it runs
    double tolerance;  // relative to the fresh sum
};

class BoxEntriesSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(BoxEntriesSum, KeptSumFollowsAFreshSumThroughManyChanges) {
    const SumCase& c = GetParam();
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> amount(c.smallest, c.largest);
    BoxEntries box;
    for (int i = 0; i < 200000; ++i) {
        box.push_back(std::round(amount(random)));
        if (static_cast<int>(box.size()) > c.keep) box.takeOldest();
        if (i % 997 == 0) {
            const double fresh = freshSum(box);
            ASSERT_NEAR(box.sum(), fresh, c.tolerance * fresh) << "after " << i << " puts";
        }
    }
    while (!box.empty()) box.takeOldest();
    EXPECT_EQ(box.sum(), 0) << "an emptied box sums to exactly nothing";
}

INSTANTIATE_TEST_SUITE_P(Amounts, BoxEntriesSum,
                         ::testing::Values(SumCase{"WholeCoinIsExact", 0, 5000, 300, 0},
                                           SumCase{"FewEntriesIsExact", 1, 9, 3, 0},
                                           SumCase{"HugeAmountsStayClose", 1e25, 1e30, 5000, 1e-12},
                                           SumCase{"MixedScalesStayClose", 1, 1e22, 20000, 1e-12}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
