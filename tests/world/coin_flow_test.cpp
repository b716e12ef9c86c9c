#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "framework/Events.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Boatman.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Worker.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

/// Records every coin change the bus announces.
struct CoinLog {
    std::vector<double> changes;
    EventConnection connection = Events::Changed_coin.connect([this](double num) { changes.push_back(num); });
};

// Island 1 with one tree and one worker, fruit price 2.25, a worker basket of 2 fruits, the
// island's hero selling at +25 % every time, and skin 301 adding 50 % to every box.
class CoinFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        IslandData island;
        island.id = 1;
        Data::gameData.islandList = {island};
        Data::gameData.heroList = {HeroData{1001, 1, 1}};
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();  // boot
        island_ = WorldRegistry::island(0);
        ASSERT_NE(island_, nullptr);
    }

    WorldHarness w;
    Pre_Island* island_ = nullptr;
};

TEST_F(CoinFlow, OneBasketTravelsFromTreeToBoatAndIsPaidWithSkinAndHeroFactors) {
    CoinLog coins;
    ASSERT_TRUE(island_->isOpen());
    EXPECT_DOUBLE_EQ(island_->fruitPrice, 2.25);
    EXPECT_EQ(island_->workerFruitMax, 2);
    EXPECT_EQ(island_->treeNum, 1);
    Pre_Tree* tree = island_->treeList[0].get();
    ASSERT_TRUE(tree->isOpen);
    ASSERT_EQ(tree->hitPosList.size(), 3u);

    // The tree ripens after its 2 s growth and the hero sends the worker at once.
    ASSERT_TRUE(w.stepUntil([&] { return tree->isFruitGrowUp; }, 3));
    EXPECT_EQ(tree->fruitNum, 3);
    ASSERT_TRUE(w.stepUntil([&] { return island_->workingManCount == 1 && tree->workerNum == 1; }, 1));

    // Two knocks fill the basket (2 x 2.25 = 4.5); the box holds it rounded half to even: 4.
    ASSERT_TRUE(w.stepUntil([&] { return !island_->boxList.empty(); }, 20));
    EXPECT_EQ(island_->boxList.front(), 4);
    EXPECT_EQ(tree->fruitNum, 1);

    // A boat stops, a boatman takes the oldest entry and the delivery pays
    // round(4 x (1 + 0.5 skin + 0.25 hero)) = 7 coin and one experience.
    ASSERT_TRUE(w.stepUntil([&] { return !coins.changes.empty(); }, 40));
    EXPECT_EQ(coins.changes.front(), 7);
    EXPECT_EQ(Data::gameData.exp, 1);
    EXPECT_GE(Data::gameData.coin, 7);
    // The statistics count the delivered box and every coin gained.
    EXPECT_EQ(Data::statsData.boxNum, 1);
    double gained = 0;
    for (double change : coins.changes) gained += change > 0 ? change : 0;
    EXPECT_DOUBLE_EQ(Data::statsData.coinEarned, gained);
}

TEST_F(CoinFlow, AWorkerWalksTheWholeRouteAndComesBackIdle) {
    Pre_Tree* tree = island_->treeList[0].get();
    ASSERT_TRUE(w.stepUntil([&] { return island_->workingManCount == 1; }, 4));
    ASSERT_EQ(island_->workingWorkerList.size(), 1u);
    Pre_Worker* worker = island_->workingWorkerList[0].get();
    ASSERT_NE(worker, nullptr);
    const auto& path = *worker->path;
    ASSERT_GE(path.size(), 6u);
    // rest area -> approach -> hit -> leave -> ... -> box (put) -> end
    EXPECT_TRUE(path[2].isHit);
    EXPECT_FALSE(path[3].isHit);
    EXPECT_EQ(path[3].localPos, path[2].localPos);
    EXPECT_TRUE(path.back().isEnd);
    int puts = 0;
    for (auto& p : path) puts += p.isPut;
    EXPECT_EQ(puts, 1);
    ASSERT_TRUE(w.stepUntil([&] { return island_->workingManCount == 0 && !island_->boxList.empty(); }, 25));
    EXPECT_EQ(island_->freeWorkerList.size() + island_->workingWorkerList.size(), 1u);
    EXPECT_EQ(tree->workerNum, island_->workingManCount);
}

}  // namespace
