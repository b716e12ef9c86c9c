#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Worker.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

// dt of 1/32 s keeps the tree's five-frame steps exact (5/32 s each).
constexpr float kExactDt = 1.f / 32.f;

class TreeTest : public ::testing::Test {
  protected:
    void boot(bool hero = false) {
        IslandData d;
        d.id = 1;
        Data::gameData.islandList = {d};
        if (hero) Data::gameData.heroList = {HeroData{1001, 1, 1}};
        ASSERT_TRUE(w.loadScene("scenes/main"));
        stepFrames(1);
        island = WorldRegistry::island(0);
        tree = island->treeList[0].get();
    }
    void stepFrames(int n) {
        w.step(n, kExactDt);
        frames += n;
    }
    /// Frames stepped since the tree first ran (it opens in the boot frame and runs from the next).
    int framesToRipe() {
        while (!tree->isFruitGrowUp && frames < 1000) stepFrames(1);
        return frames - 1;
    }

    int frames = 0;
    WorldHarness w;
    Pre_Island* island = nullptr;
    Pre_Tree* tree = nullptr;
};

TEST_F(TreeTest, RipensAfterItsGrowthTimeInStepsOfFiveFrames) {
    boot();
    // 2 s of growth in 5/32 s steps: 13 steps, the 13th on frame 65.
    EXPECT_EQ(framesToRipe(), 65);
    EXPECT_EQ(tree->fruitNum, 3);
    EXPECT_EQ(tree->fruitMaxNum, 3);
}

TEST_F(TreeTest, AGrowthBonusShortensTheGrowthAndTheLabelCountsAtThatSpeed) {
    boot();
    island->fruitGrowUpAddSpeed = 0.25f;  // 2 s / 1.25 = 1.6 s: 11 steps
    stepFrames(5);                        // the tree's 5th frame: first step, cd = 2 - 1.25 * 5/32
    float expectedCd = 2.f - 1.25f * 5.f / 32.f;
    EXPECT_FLOAT_EQ(tree->cd, expectedCd);
    auto* label = tree->label->getComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), std::to_string(static_cast<int>(std::nearbyint(expectedCd / 1.25f))) + "s");
    EXPECT_EQ(framesToRipe(), 55);
}

TEST_F(TreeTest, AFruitBoostDuringGrowthCountsAtRipening) {
    boot();
    stepFrames(20);
    Data::adBuffData.fruitNumAddLessTm = 100;  // adds adBuff_FruitNumAdd x 3, truncated
    framesToRipe();
    EXPECT_EQ(tree->fruitNum, 6) << "3 plus adBuff_FruitNumAdd (1) x 3";
}

TEST_F(TreeTest, TakingTheLastFruitRestartsGrowthAndLeavesTheRipeList) {
    boot();
    framesToRipe();
    ASSERT_EQ(island->tobePickTree.size(), 1u);
    tree->takeAwayFruit();
    tree->takeAwayFruit();
    EXPECT_EQ(island->tobePickTree.size(), 1u);
    tree->takeAwayFruit();
    EXPECT_FALSE(tree->isFruitGrowUp);
    EXPECT_FLOAT_EQ(tree->cd, 2.f);
    EXPECT_TRUE(island->tobePickTree.empty());
    tree->takeAwayFruit();  // a bare tree gives nothing
    EXPECT_EQ(tree->fruitNum, 0);
}

TEST_F(TreeTest, HitPositionsFillInOrderAndCountTheOccupied) {
    boot();
    ASSERT_EQ(tree->hitPosList.size(), 3u);
    EXPECT_EQ(tree->getEmptyHitPos(), 0);
    tree->setHitPosNotEmpty(0);
    tree->setHitPosNotEmpty(1);
    EXPECT_EQ(tree->workerNum, 2);
    EXPECT_EQ(tree->getEmptyHitPos(), 2);
    tree->setHitPosEmpty(0);
    EXPECT_EQ(tree->workerNum, 1);
    EXPECT_EQ(tree->getEmptyHitPos(), 0);
    tree->setHitPosNotEmpty(0);
    tree->setHitPosNotEmpty(2);
    EXPECT_EQ(tree->getEmptyHitPos(), -1);
}

TEST_F(TreeTest, EachHitPositionHasItsOwnHitPointAndTheSharedRoute) {
    boot();
    const auto& a = tree->hitPosList[0].path;
    const auto& b = tree->hitPosList[1].path;
    ASSERT_EQ(a.size(), b.size());
    int hit = -1;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].isHit) hit = static_cast<int>(k);
    ASSERT_GT(hit, 0);
    EXPECT_EQ(a[static_cast<std::size_t>(hit) - 1].localPos, b[static_cast<std::size_t>(hit) - 1].localPos)
        << "the approach point is the hit group's own position";
    EXPECT_FALSE(a[static_cast<std::size_t>(hit)].localPos == b[static_cast<std::size_t>(hit)].localPos);
    EXPECT_EQ(a.front().localPos, b.front().localPos);
    EXPECT_EQ(a.back().localPos, b.back().localPos);
}

class WorkerTest : public TreeTest {};

TEST_F(WorkerTest, FiguresAreDrivenByTheirAnimators) {
    boot(true);
    ASSERT_TRUE(w.stepUntil([&] { return island->workingManCount == 1; }, 4));
    Pre_Worker* worker = island->workingWorkerList[0].get();
    auto* animator = worker->node().getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_GT(animator->stateLength("PickBack"), 0.f);
    EXPECT_EQ(animator->currentState().substr(0, 4), "Move");
}

TEST_F(WorkerTest, TheCoinDoubleBoostDoublesOnlyABasketThatFillsWhileItRuns) {
    Data::userData.guide = 6;  // boats stay at the wharf: the box keeps what workers put
    Data::adBuffData.coinDoubleLessTm = 1000;
    boot(true);
    // 2.25 + 2.25 = 4.5, doubled to 9; the last fruit alone (2.25) is not doubled and rounds to 2.
    ASSERT_TRUE(w.stepUntil([&] { return island->boxList.size() >= 2; }, 30));
    EXPECT_EQ(island->boxList, (std::vector<double>{9, 2}));
}

}  // namespace
