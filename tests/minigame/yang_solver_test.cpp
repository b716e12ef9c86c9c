/*
 * Measures how often the solver clears two extreme layouts. flat() spreads the cards out in the
 * open and pile() stacks them on one spot; the tests hand these either to rateFormation, which
 * returns a rate, or to a YangRun that is restarted and then played by a YangSolver. Where the
 * result hangs on the deal, the checks are bounds and not exact rates.
 */
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "minigame/YangRun.h"
#include "minigame/YangSolver.h"

namespace {

const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};

// Rows of seven, 8 apart, all with 0 as first value, so no two cards share a spot: card 9 lands at
// {0, 16, 8}.
Formation flat(int count, std::int32_t shapeNum) {
    Formation formation;
    formation.shapeNum = shapeNum;
    for (int i = 0; i < count; ++i) formation.cards.push_back({0, (i % 7) * 8, (i / 7) * 8});
    return formation;
}

// One pile on a single spot: every pick is forced, so the deal alone decides.
Formation pile(int count, std::int32_t shapeNum) {
    Formation formation;
    formation.shapeNum = shapeNum;
    for (int i = 0; i < count; ++i) formation.cards.push_back({i, 24, 32});
    return formation;
}

TEST(YangSolverTest, ClearsWhatLiesOpenAndStrugglesWithForcedPiles) {
    struct Case {
        const char* name;
        Formation formation;
        double minRate, maxRate;
    };
    const Case cases[] = {
        {"all cards free, seven pictures", flat(42, 7), 1.0, 1.0},
        {"all cards free, twelve pictures", flat(63, 12), 1.0, 1.0},
        {"a pile of many pictures", pile(60, 16), 0.0, 0.5},
    };
    for (const Case& c : cases) {
        const double rate = rateFormation(c.formation, 16, quotas, 40, 5, false);
        EXPECT_GE(rate, c.minRate) << c.name;
        EXPECT_LE(rate, c.maxRate) << c.name;
    }
}

TEST(YangSolverTest, PropsNeverLowerTheRateAndSeedsRepeat) {
    const Formation hard = pile(30, 8);
    const double without = rateFormation(hard, 16, quotas, 60, 9, false);
    const double with = rateFormation(hard, 16, quotas, 60, 9, true);
    EXPECT_GE(with, without) << without << " without props";
    EXPECT_GT(with, 0.0);
    // The same arguments must give the identical double again, so nothing may carry over from one
    // rating to the next.
    EXPECT_EQ(rateFormation(hard, 16, quotas, 60, 9, false), without);
}

TEST(YangSolverTest, AClearedLevelLeavesNothingAndAFailedOneStopsWithTheRunFailed) {
    YanConfig config;
    config.levelFormations1 = {pile(60, 16)};
    config.levelFormations2 = {flat(21, 7)};
    engine::Random random(1);
    int cleared = 0, failed = 0;
    for (int deal = 0; deal < 20; ++deal) {
        YangRun run(config, 16, quotas, random);
        ASSERT_TRUE(run.restart());
        YangSolver solver(false, random);
        if (solver.playLevel(run)) {
            ++cleared;
            EXPECT_EQ(run.level(), 2);
            EXPECT_FALSE(run.gameFailed());
        } else {
            ++failed;
            EXPECT_TRUE(run.gameFailed());
            EXPECT_EQ(run.level(), 1);
        }
    }
    // Without a single failure the else branch above would go unchecked. Clears have no such
    // demand, since the pile may beat every deal.
    EXPECT_GT(failed, 0);
    EXPECT_EQ(cleared + failed, 20);
}

}  // namespace
