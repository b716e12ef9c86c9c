/*
 * Checks drawing by weight, from the basic rule up to the choice of a hero. IndexAtWeight is
 * tested with given numbers, then GetRandomItemWithWeight and getRandomHeroWithWeight with seeded
 * random sources. The seeds are fixed, so the counts are the same on each run and the tolerances
 * do not make the tests unsteady.
 */
#include <map>

#include "config/ConfigExt.h"
#include "config/ExtConfig.h"
#include "engine/platform/Random.h"

#include "ConfigTestSupport.h"

namespace {

TEST(WeightedDraw, RunningSumDecidesTheItem) {
    // The running sums are 1, 1 and 4, and the first sum that is at least r wins. So r = 1.0 still
    // gives index 0, 1.0001 passes over the zero weight to index 2, and 4.5, beyond the total,
    // gives index 0.
    const std::vector<float> weights = {1, 0, 3};
    struct Case {
        float r;
        std::size_t index;
    };
    const Case cases[] = {{0.0f, 0}, {0.5f, 0}, {1.0f, 0}, {1.0001f, 2}, {2.5f, 2}, {4.0f, 2}, {4.5f, 0}};
    for (const Case& c : cases) EXPECT_EQ(ExtConfig::IndexAtWeight(weights, c.r), c.index) << c.r;
    EXPECT_EQ(ExtConfig::IndexAtWeight({0, 2}, 0.0f), 0u) << "a leading zero weight is drawn only at r = 0";
}

TEST(WeightedDraw, DistributionFollowsTheWeightsAndSkipsFollowingZeroWeights) {
    // The weights add up to 4, so ids 1 and 11 should take 1/4 and 3/4 of the draws. The amounts
    // 10, 1 and 2 must have no influence.
    const std::vector<Config::IdNumValue_Double> pool = {{1, 10, 1.0f}, {2, 1, 0.0f}, {11, 2, 3.0f}};
    engine::Random random(7);
    std::map<int, int> drawn;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) ++drawn[ExtConfig::GetRandomItemWithWeight(pool, random).id];
    EXPECT_EQ(drawn[2], 0);
    EXPECT_NEAR(drawn[1] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(drawn[11] / double(draws), 0.75, 0.02);
}

TEST(WeightedDraw, SameSeedGivesTheSameSequence) {
    const std::vector<Config::IdNumValue> pool = {{1, 1, 1.0f}, {2, 1, 1.0f}, {3, 1, 2.0f}};
    engine::Random random(12345);
    std::vector<int> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(ExtConfig::GetRandomItemWithWeight(pool, random).id);
    // A second source with the same seed must repeat the ids, which shows that the draw depends on
    // nothing but the pool and the source passed in.
    engine::Random again(12345);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ExtConfig::GetRandomItemWithWeight(pool, again).id, ids[i]) << i;
    // The sequence for seed 12345 on this engine; a change here changes every seeded replay.
    const std::vector<int> expected = {2, 2, 3, 3, 3, 1, 1, 3, 2, 1, 1, 1};
    EXPECT_EQ(ids, expected);
}

TEST(WeightedDraw, EmptyListGivesADefaultItem) {
    engine::Random random(1);
    EXPECT_EQ(ExtConfig::GetRandomItemWithWeight(std::vector<Config::IdNumValue>{}, random).id, 0);
    EXPECT_EQ(ExtConfig::GetRandomItemWithWeight(std::vector<Config::IdNumValue_Double>{}, random).id, 0);
}

using RandomHeroTest = SmallConfigTest;

TEST_F(RandomHeroTest, HeroesAreDrawnByWeight) {
    // Hero 1 weighs 1, hero 2 weighs 3.
    engine::Random random(99);
    std::map<int, int> drawn;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++drawn[ConfigExt::getRandomHeroWithWeight(random)];
    // Read before drawn[1] and drawn[2], since operator[] adds missing entries. A returned 0 or
    // unknown id would make the size 3.
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[1] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(drawn[2] / double(draws), 0.75, 0.02);
}

TEST(RandomHeroWithoutWeights, AllZeroWeightsDrawUniformlyAndNoHeroesGiveZero) {
    Config::LoadResult result = Config::loadFile(smallConfigPath());
    ASSERT_TRUE(result.ok());
    // The weights are cleared while the test still owns the document; publish takes it over in the
    // next step.
    for (auto& hero : result.root->Hero) hero.weight = 0;
    Config::publish(std::move(result.root));
    engine::Random random(3);
    std::map<int, int> drawn;
    for (int i = 0; i < 2000; ++i) ++drawn[ConfigExt::getRandomHeroWithWeight(random)];
    // An even split gives about 1000 each, so 800 leaves wide room for chance but would catch a
    // draw that keeps to one hero.
    EXPECT_GT(drawn[1], 800);
    EXPECT_GT(drawn[2], 800);

    // With no configuration published there are no heroes to draw from, and the result is id 0.
    Config::publish(nullptr);
    EXPECT_EQ(ConfigExt::getRandomHeroWithWeight(random), 0);
}

}  // namespace
