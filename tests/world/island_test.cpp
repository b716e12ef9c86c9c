/*
 * Loads the main scene into a test world and follows its islands through unlocking, the fruit box,
 * stall changes, worker dispatch and the board tip. Saved state goes into the global
 * Data::gameData before the scene loads, and a step then lets the islands take it up. Later
 * changes come from clicks or IslandDataCtrl and reach the islands through Events. WorldHooks
 * callbacks stand in for adverts, tips, sounds and the shortfall panel; the tests keep the
 * completion callbacks and run them by hand, which fixes the moment an advert ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/IslandDataCtrl.h"
#include "engine/input/PointerInput.h"
#include "framework/Events.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/WorldHarness.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

IslandData islandRecord(int id) {
    IslandData d;
    d.id = id;
    return d;
}

class IslandTest : public ::testing::Test {
  protected:
    // The records must be in place before loadScene, and the step after it lets the islands start
    // with them. Ids are appended, so records already in the list stay. The return type is void
    // because ASSERT_TRUE requires it.
    void boot(std::vector<int> openIds) {
        for (int id : openIds) Data::gameData.islandList.push_back(islandRecord(id));
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();
    }
    // Takes a zero-based index, one less than the island's id: island(1) has id 2. The pointer is
    // dereferenced unchecked, so the scene must be loaded first.
    Pre_Island& island(int idx) { return *WorldRegistry::island(idx); }

    WorldHarness w;
};

TEST_F(IslandTest, BootShowsSavedIslandsOpenInSceneOrderAndTheRestLocked) {
    boot({1, 2});
    EXPECT_TRUE(island(0).isOpen());
    EXPECT_TRUE(island(1).isOpen());
    for (int i = 2; i < 6; ++i) {
        EXPECT_FALSE(island(i).isOpen()) << i;
        EXPECT_EQ(island(i).islandData(), nullptr);
        EXPECT_TRUE(island(i).Pre_Lock && island(i).Pre_Lock->activeSelf());
        EXPECT_FALSE(island(i).Box->activeSelf());
    }
    EXPECT_EQ(island(0).Pre_Lock.get(), nullptr) << "an island opened at boot drops its lock cover";
    EXPECT_EQ(WorldRegistry::worldHeight(), 2940.f) << "the height table entry for two open islands";
}

// Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12, where rounding halves up would
// give 11 and 12. Rounding happens on the way in, as the stored list shows, and taking removes
// from the front.
TEST_F(IslandTest, BoxEntriesAreRoundedHalfToEvenAndTakenOldestFirst) {
    boot({1});
    Pre_Island& i = island(0);
    i.boxList.clear();
    i.putFruit(10.5);
    i.putFruit(11.5);
    i.putFruit(2.4);
    EXPECT_EQ(i.boxList, (std::vector<double>{10, 12, 2}));
    EXPECT_EQ(i.takeAwayBox(), 10);
    EXPECT_EQ(i.takeAwayBox(), 12);
    EXPECT_EQ(i.takeAwayBox(), 2);
    EXPECT_EQ(i.takeAwayBox(), 0) << "an empty box gives 0";
    EXPECT_TRUE(i.boxList.empty());
}

TEST_F(IslandTest, UnlockNeedsThePreviousIslandFromTheThirdOn) {
    std::vector<std::string> tips;
    WorldHooks::instance().showTips = [&](const std::string& text, float) { tips.push_back(text); };
    Data::gameData.coin = 1e6;
    boot({});
    island(2).onClickUnlockIsland();  // island 3 while island 2 is locked
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_TRUE(Data::gameData.islandList.empty());
    EXPECT_EQ(Data::gameData.coin, 1e6);

    island(1).onClickUnlockIsland();  // the second island skips the check
    ASSERT_EQ(Data::gameData.islandList.size(), 1u);
    EXPECT_EQ(Data::gameData.islandList[0].id, 2);
    EXPECT_EQ(Data::gameData.coin, 1e6 - 100);
    EXPECT_TRUE(island(1).isOpen()) << "the island opens on the island-list event";
}

TEST_F(IslandTest, HalfPriceUnlockChargesHalfOnlyWhenTheAdvertCompletes) {
    std::function<void()> finishAd;
    // Keeps the completion callback without calling it, so the advert stays unfinished until
    // finishAd runs.
    WorldHooks::instance().showRewardedAd = [&](const std::string&, std::function<void()> done) {
        finishAd = done;
    };
    boot({});
    const auto* row = Config::Island::get(1);
    ASSERT_NE(row, nullptr);
    Data::gameData.coin = row->unlockCosts[0].num / 2;  // exactly half
    island(0).onClicUnlockIslandAd();
    ASSERT_TRUE(finishAd);
    EXPECT_TRUE(Data::gameData.islandList.empty()) << "nothing happens before the advert ends";
    finishAd();
    ASSERT_EQ(Data::gameData.islandList.size(), 1u);
    EXPECT_EQ(Data::gameData.coin, 0);
}

TEST_F(IslandTest, AStallStarChangeShowsOnlyAfterTheCongratulationPanelCloses) {
    IslandData d = islandRecord(1);
    d.stallLv = 1;
    Data::gameData.islandList = {d};
    ASSERT_TRUE(w.loadScene("scenes/main"));
    w.step();
    Pre_Island& i = island(0);
    // The child index follows the star count: child 0 shows at 0 stars and child 1 at 1 star.
    auto* list = i.stallList.get();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->child(0)->activeSelf());
    EXPECT_EQ(i.preStallStar, 0);

    IslandDataCtrl::AddStallStar(1, 1);
    // The same 30 steps are enough to show the new stall once the panel has closed, so here they
    // prove that the change is being held back.
    w.step(30);
    EXPECT_EQ(i.preStallStar, 0) << "still the old stall while the panel is open";
    EXPECT_TRUE(list->child(0)->activeSelf());

    Events::trig_CongratulationGetPanelClose();
    w.step(30);
    EXPECT_EQ(i.preStallStar, 1);
    EXPECT_FALSE(list->child(0)->activeSelf());
    EXPECT_TRUE(list->child(1)->activeSelf());
}

TEST_F(IslandTest, WithoutAHeroARipeTreeShowsTheDispatchButtonInsteadOfSendingWorkers) {
    boot({1});
    Pre_Island& i = island(0);
    Pre_Tree* tree = i.treeList[0].get();
    ASSERT_TRUE(w.stepUntil([&] { return tree->isFruitGrowUp; }, 3));
    EXPECT_TRUE(i.btn_dispatchWorker->activeSelf());
    EXPECT_EQ(i.workingManCount, 0);
    i.dispatchWorkerToTree();
    w.step();
    EXPECT_FALSE(i.btn_dispatchWorker->activeSelf());
    EXPECT_EQ(i.workingManCount, 1);
    EXPECT_EQ(tree->workerNum, 1);
}

TEST_F(IslandTest, TheBoardTipOpensOnATapAndClosesOnTheNextTouchWithALockBetween) {
    auto& input = engine::PointerInput::install(*w.scene);
    boot({1});
    Pre_Island& i = island(0);
    ASSERT_TRUE(i.redDot->activeSelf()) << "never opened before";
    i.onClickBoard();
    EXPECT_TRUE(i.tip->activeSelf());
    EXPECT_FALSE(i.redDot->activeSelf());
    EXPECT_EQ(w.services.settings.getString("redDot1", ""), "1");
    i.onTouchBegan();  // within 0.3 s: the tip stays
    EXPECT_TRUE(i.tip->activeSelf());
    // Twelve steps outlast the 0.3 s lock; any sooner, the touch below would leave the tip open as
    // the one above did.
    w.step(12);
    input.down({0, 0});
    w.step(2);
    EXPECT_FALSE(i.tip->activeSelf());
    i.onClickBoard();  // within 0.3 s of closing: nothing
    EXPECT_FALSE(i.tip->activeSelf());
}

}  // namespace

TEST_F(IslandTest, AStallChangeAskedAgainWhilePendingPlaysOnceWhenThePanelCloses) {
    IslandData d = islandRecord(1);
    d.stallLv = 1;
    Data::gameData.islandList = {d};
    int stallSounds = 0;
    WorldHooks::instance().playSound = [&](const std::string& name) {
        // The comparison adds 1 for the stall sound and 0 for other sounds.
        stallSounds += name == "playStallLevelUp";
    };
    ASSERT_TRUE(w.loadScene("scenes/main"));
    w.step();
    IslandDataCtrl::AddStallStar(1, 1);
    IslandDataCtrl::AddTreeNumLv(1, 1);  // each change re-checks the stall while it is pending
    IslandDataCtrl::AddFruitPriceLv(1, 1);
    Events::trig_CongratulationGetPanelClose();
    w.step(60);
    EXPECT_EQ(stallSounds, 1);
    EXPECT_EQ(island(0).preStallStar, 1);
    Events::trig_CongratulationGetPanelClose();
    w.step(60);
    EXPECT_EQ(stallSounds, 1) << "a later close with nothing pending plays nothing";
}

TEST_F(IslandTest, SubscriptionsFollowTheIslandsStateAndEndWithTheWorld) {
    boot({1});
    // Other objects may listen to the same events, so the test compares counts before and after
    // the unlock, not absolute numbers.
    const std::size_t lockedListening = Events::Changed_islandList.handlerCount();
    const std::size_t openListening = Events::Changed_treeNumLv.handlerCount();
    Data::gameData.coin = 1e6;
    island(1).onClickUnlockIsland();
    ASSERT_TRUE(island(1).isOpen());
    EXPECT_EQ(Events::Changed_islandList.handlerCount(), lockedListening - 1)
        << "an open island stops waiting";
    EXPECT_EQ(Events::Changed_treeNumLv.handlerCount(), openListening + 1);

    // Destroying the scene must drop each of these subscriptions; one left behind would call into
    // a destroyed object.
    w.scene.reset();
    for (std::size_t count :
         {Events::Changed_coin.handlerCount(), Events::Changed_islandList.handlerCount(),
          Events::Changed_treeNumLv.handlerCount(), Events::Changed_heroIsland.handlerCount(),
          Events::CongratulationGetPanelClose.handlerCount(), Events::Changed_boatState.handlerCount(),
          Events::Changed_skinList.handlerCount(), Events::Changed_language.handlerCount()})
        EXPECT_EQ(count, 0u);
}

namespace {
// Coin amounts are fractions of the full price, so the cases do not depend on the configured
// price. A half-price unlock costs 0.5: holding 0.75 leaves 0.25.
struct UnlockCase {
    const char* name;
    bool halfPriceButton;
    double coinShare;  // of the full price, held when the button is pressed
    bool shortfall;    // the coin shortfall panel opens first
    double coinShareLeft;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}
// Each button is tried with enough coin and with too little. In the short cases the share left
// equals the share held, because going through the shortfall panel takes nothing from the balance.
const UnlockCase kUnlockCases[] = {
    {"FullPricePaid", false, 1.5, false, 0.5},
    {"FullPriceShortOpensWithoutCharge", false, 0.25, true, 0.25},
    {"HalfPricePaidAfterTheAdvert", true, 0.75, false, 0.25},
    {"HalfPriceShortOpensAfterTheAdvertWithoutCharge", true, 0.125, true, 0.125},
};
// IslandTest is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would add a second Test base.
class IslandUnlock : public IslandTest, public ::testing::WithParamInterface<UnlockCase> {};
}  // namespace

TEST_P(IslandUnlock, BothButtonsPayOrGoThroughTheShortfallPanelOnce) {
    const UnlockCase& c = GetParam();
    std::function<void()> paidShortfall, finishAd;
    double missing = -1;
    auto& hooks = WorldHooks::instance();
    hooks.openCoinLess = [&](double m, std::function<void()> onPaid) {
        missing = m;
        paidShortfall = std::move(onPaid);
    };
    hooks.showRewardedAd = [&](const std::string&, std::function<void()> done) {
        finishAd = std::move(done);
    };
    boot({});
    const double price = Config::Island::get(1)->unlockCosts[0].num;
    Data::gameData.coin = price * c.coinShare;
    c.halfPriceButton ? island(0).onClicUnlockIslandAd() : island(0).onClickUnlockIsland();
    EXPECT_EQ(static_cast<bool>(paidShortfall), c.shortfall);
    if (c.shortfall) {
        // The panel is told the gap to the price of the pressed button: at half price with 0.125
        // held that is 0.5 - 0.125 = 0.375 of the full price, and at full price with 0.25 held it
        // is 0.75.
        EXPECT_DOUBLE_EQ(missing, price * ((c.halfPriceButton ? 0.5 : 1) - c.coinShare));
        paidShortfall();
    }
    // Checked after the shortfall callback has run, since the shortfall panel comes before the
    // advert when both are needed.
    EXPECT_EQ(static_cast<bool>(finishAd), c.halfPriceButton);
    if (finishAd) {
        EXPECT_TRUE(Data::gameData.islandList.empty()) << "nothing opens before the advert ends";
        finishAd();
        finishAd();  // a second completion opens nothing more and charges nothing
    }
    ASSERT_EQ(Data::gameData.islandList.size(), 1u);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, price * c.coinShareLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, IslandUnlock, ::testing::ValuesIn(kUnlockCases),
                         [](const auto& p) { return std::string(p.param.name); });
