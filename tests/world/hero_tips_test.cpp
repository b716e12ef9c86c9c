/*
 * Runs the main scene with a chosen hero, worker level and tree level and checks what follows on
 * island 1: timed awards, a lent hero, ripe fruit tips and how workers are sent out. Tests put
 * their heroes into Data::gameData before boot(), which builds the island from that data. Event
 * listeners are connected before boot() too, so nothing announced while loading is missed.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/HeroDataCtrl.h"
#include "framework/Events.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

class HeroTest : public ::testing::Test {
  protected:
    // Level 1 gives one worker and one tree, level 2 three of either. With the boats kept at the
    // wharf, nothing takes entries out of the island's box, so tests can read there what the
    // workers delivered.
    void boot(int workerLv = 1, int treeLv = 1) {
        IslandData d;
        d.id = 1;
        d.workerNumLv = workerLv;
        d.treeNumLv = treeLv;
        Data::gameData.islandList = {d};
        Data::userData.guide = 6;  // boats stay at the wharf
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();
        island = WorldRegistry::island(0);
    }
    WorldHarness w;
    Pre_Island* island = nullptr;
};

TEST_F(HeroTest, AnIslandHerosIntervalAwardPaysAndRestartsAndStopsWhenTheHeroLeaves) {
    Data::gameData.heroList = {HeroData{1002, 1, 1}};
    // Declared before the connection, so the list outlives the listener that writes to it by
    // reference.
    std::vector<std::tuple<int, int, double>> notices;
    auto conn = Events::HeroBuffPropLeftTop.connect(
        [&](int hero, int prop, double num) { notices.emplace_back(hero, prop, num); });
    boot();
    for (auto& t : island->treeList)
        if (t) t->cd = 1e9f;  // only the award brings coin
    EXPECT_NEAR(island->intervalAwardTm, 5, 0.05) << "the full interval, counting since the boot frame";
    // The limit lies just above the interval of 5, so a late award fails. The amount is 20 x 0.5 x
    // 1 = 10.
    ASSERT_TRUE(w.stepUntil([&] { return Data::gameData.coin > 0; }, 5.2f));
    EXPECT_EQ(Data::gameData.coin, 10) << "the pool's 20 s of coinOffline 0.5, at the level's rate 1";
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_tuple(1002, 1, 10.0)) << "the notice shows what was paid";
    EXPECT_NEAR(island->intervalAwardTm, 5, 0.05);
    HeroDataCtrl::cancelSendHero(1);
    EXPECT_FALSE(island->hero.has_value());
    EXPECT_EQ(island->intervalAwardTm, -1);
}

TEST_F(HeroTest, TheTutorialLendsATemporaryHeroWhoseTimeSurvivesARestart) {
    boot();
    ASSERT_FALSE(island->hero);
    island->updateHero(true);
    ASSERT_TRUE(island->hero);
    EXPECT_EQ(island->hero->id, Config::data->Hero.front().id);
    EXPECT_TRUE(Data::gameData.heroList.empty()) << "the lent hero is not the player's";
    const auto stored = w.services.settings.getInt("CacheKey_TempHeroLessTm");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, Config::Const::data().guideTempHeroTm);
    EXPECT_FLOAT_EQ(island->tempHeroLessTm, static_cast<float>(Config::Const::data().guideTempHeroTm));

    // Overwrites the stored time and lends the hero again, which stands in for a restart. The
    // second loan must read this setting instead of starting from guideTempHeroTm.
    w.services.settings.setInt("CacheKey_TempHeroLessTm", 0);
    island->updateHero(false);
    island->updateHero(true);
    EXPECT_FLOAT_EQ(island->tempHeroLessTm, 5) << "a stored time of 0 or less becomes 5 s";
}

TEST_F(HeroTest, TheRipeFruitTipWaitsForAnIdleWorkerAndIsShownOnce) {
    std::vector<std::string> tips;
    auto conn = Events::TipLeftTop.connect([&](const std::string& t) { tips.push_back(t); });
    boot();
    Pre_Tree* tree = island->treeList[0].get();
    ASSERT_TRUE(w.stepUntil([&] { return tree->isFruitGrowUp; }, 3));
    ASSERT_EQ(tips.size(), 1u) << "an idle worker is there: the tip shows at once";
    island->dispatchWorkerToTree();
    w.step();
    ASSERT_EQ(island->boardWorkerFreeNum, 0);
    // Called by hand because the moment matters: the island's one worker is out, so the tip is
    // held back in showToolTip and the count stays at 1 until the worker returns.
    island->fruitGrowUp(*tree);  // ripe again with every worker out
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_TRUE(island->showToolTip);
    ASSERT_TRUE(w.stepUntil([&] { return island->workingManCount == 0; }, 20));
    EXPECT_EQ(tips.size(), 2u) << "shown when the worker comes back";
    // A further trip without a new fruitGrowUp() call from the test: the return must not show the
    // held tip again.
    island->dispatchWorkerToTree();
    w.step();
    ASSERT_TRUE(w.stepUntil([&] { return island->workingManCount == 0; }, 20));
    EXPECT_EQ(tips.size(), 2u) << "and only once";
}

TEST_F(HeroTest, NoWorkerLeavesWhileTheIslandsWorkersAreAllOut) {
    Data::gameData.heroList = {HeroData{1001, 1, 1}};
    boot(2, 2);  // three trees, three workers
    ASSERT_TRUE(w.stepUntil([&] { return island->workingManCount == 3; }, 5));
    EXPECT_EQ(island->createdWorkerCount(), 3);
    int most = 0;
    // The condition returns false on purpose, so the world runs for the whole time while the
    // highest worker count is sampled. The result of stepUntil() is therefore ignored.
    w.stepUntil(
        [&] {
            most = std::max(most, island->workingManCount);
            return false;
        },
        3);
    EXPECT_EQ(most, 3);
    EXPECT_EQ(island->createdWorkerCount(), 3) << "workers are made on demand and reused";
    int occupied = 0;
    for (auto& t : island->treeList)
        if (t && t->isOpen) occupied += t->workerNum;
    EXPECT_LE(occupied, 3);
}

}  // namespace

namespace {

// The 3 fruits are split 2, 1 and 0 over the three baskets. At 2.25 a fruit that is 4.5, rounded
// half to even to 4, and 2.25, rounded to 2; the empty basket adds no entry.
TEST_F(HeroTest, WorkersShareATreeAndOneThatFindsItBarePassesTheBoxEmptyHanded) {
    Data::gameData.heroList = {HeroData{1001, 1, 1}};
    boot(2, 1);  // one tree with 3 fruits, three workers with baskets of 2
    Pre_Tree* tree = island->treeList[0].get();
    ASSERT_TRUE(w.stepUntil([&] { return tree->isFruitGrowUp; }, 3));
    // workingManCount is also 0 before anyone leaves, so the wait must first have seen all three
    // workers out.
    bool picked = false;
    ASSERT_TRUE(w.stepUntil(
        [&] {
            if (!tree->isFruitGrowUp) tree->cd = 1e9f;  // no second crop
            picked |= island->workingManCount == 3;
            return picked && island->workingManCount == 0;
        },
        30));
    std::vector<double> entries = island->boxList.toVector();
    // Sorted because the order in which the workers reach the box is not part of this check.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<double>{2, 4})) << "4.5 and 2.25 rounded; the third basket was empty";
    EXPECT_EQ(tree->workerNum, 0);
    EXPECT_EQ(island->freeWorkerList.size(), 3u);
}

}  // namespace
