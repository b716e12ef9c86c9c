/*
 * Checks how boatmen get their routes, hurry and choose clips, and what the wharf shows about its
 * boats. The fixture tests fill Data::gameData, load the real scene through boot() and then step
 * the harness until the wanted state appears. The hurry tests load no scene: they write actionList
 * by hand and call timeLess() directly, so the expected speeds and points follow from the numbers
 * in the test. The clip test needs no world at all, because it calls static functions.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/HeroDataCtrl.h"
#include "engine/ui/Text.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Boatman.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Wharf.h"
#include "world/WorldHarness.h"
#include "world/WorldMath.h"
#include "world/WorldRegistry.h"

namespace {

class BoatmanTest : public ::testing::Test {
  protected:
    // The island list and boat count must be set before loadScene(), since the world is built from
    // them. A failed ASSERT_TRUE in here returns from this helper but does not by itself end the
    // test that called it.
    void boot(int boats = 1) {
        IslandData d;
        d.id = 1;
        Data::gameData.islandList = {d};
        Data::gameData.boatNum = boats;
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();
        // A cooldown of 1e9 is far longer than a test runs, so no fruit ripens and adds coin
        // behind the test's back. Slots without a tree are null and skipped.
        for (auto& t : WorldRegistry::island(0)->treeList)
            if (t) t->cd = 1e9f;
    }
    // Steps the world until the boat has a working boatman, giving up at the limit of 20. The
    // result is null on a timeout, so callers check it before use; the pointer is borrowed from
    // workingBoatmanList.
    Pre_Boatman* firstBoatman(Pre_Boat& boat) {
        if (!w.stepUntil([&] { return !boat.workingBoatmanList.empty(); }, 20)) return nullptr;
        return boat.workingBoatmanList.front().get();
    }

    WorldHarness w;
};

TEST_F(BoatmanTest, TheRouteIsCutIntoQueuePlacesOneTeamDistanceApart) {
    boot();
    Pre_Boat* boat = BoatSailingManager::boats()[0];
    Pre_Boatman* man = firstBoatman(*boat);
    ASSERT_NE(man, nullptr);
    const auto& tpl = boat->getIslandBoatmanActionList(0);
    ASSERT_EQ(tpl.size(), 6u);
    const float s = Config::Const::data().boatManTeamDis;
    // Every segment of length d that starts at a walking point gives floor(d / s) places.
    std::size_t expected = 0;
    // Recomputes the number of places from the six template points. A take point counts as one
    // place however far the next point is, and so does the last point, which has no segment after
    // it. Any other point adds floor(d / s): with s = 100, a segment of 250 would give 2 places
    // and its last 50 none.
    for (std::size_t k = 0; k < tpl.size(); ++k) {
        bool take = tpl[k].action == BoatmanAction::TakeBack || tpl[k].action == BoatmanAction::TakeRight;
        if (take || k + 1 == tpl.size())
            ++expected;
        else
            expected +=
                static_cast<std::size_t>(std::floor(world_math::distance(tpl[k].pos, tpl[k + 1].pos) / s));
    }
    ASSERT_EQ(man->actionList.size(), expected);
    // The first segment's places start at its first point and follow each other s apart.
    std::size_t first =
        static_cast<std::size_t>(std::floor(world_math::distance(tpl[0].pos, tpl[1].pos) / s));
    // Two places are the fewest that leave a pair for the spacing loop below to measure.
    ASSERT_GE(first, 2u);
    EXPECT_EQ(man->actionList[0].pos, tpl[0].pos);
    for (std::size_t k = 0; k + 1 < first; ++k)
        EXPECT_NEAR(world_math::distance(man->actionList[k].pos, man->actionList[k + 1].pos), s, 0.01f) << k;
    int puts = 0;
    for (auto& p : man->actionList) puts += p.isPut;
    EXPECT_EQ(puts, 1) << "only the first place made from the put point delivers";
    EXPECT_TRUE(man->actionList.back().isEnd);
    EXPECT_FALSE(boat->isBoatmanPosFree(0)) << "the boatman holds the first place";
}

// The route is 300 long, which takes 3 s at speed 100. With 2 s left the speed must rise to 300 /
// 2 = 150. At 150 the same way takes 2 s, so the later call with 10 s left changes nothing.
TEST(BoatmanHurry, ABoatmanThatCannotMakeItInTimeSpeedsUp) {
    WorldHarness w;
    auto& n = w.scene->root().createChild("boatman");
    auto& man = n.addComponent<Pre_Boatman>();
    man.actionList = {BoatmanActionItem{BoatmanAction::MoveRight_Box, {}, {0, 0}, false, false},
                      BoatmanActionItem{BoatmanAction::MoveRight_Box, {}, {300, 0}, false, true}};
    man.takedBox = true;  // already carrying: it hurries on instead of turning back
    man.moveSpeed = 100;
    man.timeLess(2);
    EXPECT_FLOAT_EQ(man.moveSpeed, 150);
    EXPECT_TRUE(man.isBacking);
    man.timeLess(10);  // enough time: the speed stays
    EXPECT_FLOAT_EQ(man.moveSpeed, 150);
}

// The boatman stands at index 2, the take point, when time runs short. The new route has 4
// entries: the three points reached so far, walked backwards, and the old end point, so the put
// place at (200, -20) is left out. Directions flip with the order, which is why MoveLeft becomes
// MoveRight, and actionIdx starts again at 0.
TEST(BoatmanHurry, ABoatmanWithoutABoxTurnsBackTheWayItCame) {
    WorldHarness w;
    auto& n = w.scene->root().createChild("boatman");
    auto& man = n.addComponent<Pre_Boatman>();
    man.actionList = {BoatmanActionItem{BoatmanAction::MoveLeft, {}, {300, 0}, false, false},
                      BoatmanActionItem{BoatmanAction::MoveLeft, {}, {200, 0}, false, false},
                      BoatmanActionItem{BoatmanAction::TakeBack, {}, {100, 0}, false, false},
                      BoatmanActionItem{BoatmanAction::MoveRight_Box, {}, {200, -20}, true, false},
                      BoatmanActionItem{BoatmanAction::IdleBack, {}, {320, -20}, false, true}};
    man.actionIdx = 2;
    // The node has to stand where action 2 is, so that position and index describe the same moment
    // of the walk.
    n.setLocalPosition(engine::Vec3{100, 0, 0});
    man.timeLess(5);
    ASSERT_EQ(man.actionList.size(), 4u);
    EXPECT_EQ(man.actionList[0].pos, (engine::Vec2{100, 0}));
    EXPECT_EQ(man.actionList[0].action, BoatmanAction::MoveFront) << "TakeBack turns into MoveFront";
    EXPECT_EQ(man.actionList[1].action, BoatmanAction::MoveRight);
    EXPECT_EQ(man.actionList[3].pos, (engine::Vec2{320, -20}));
    EXPECT_TRUE(man.actionList[3].isEnd);
    EXPECT_EQ(man.actionIdx, 0);
    EXPECT_TRUE(man.moveing);
}

namespace {
// One row of the expected clip table. Left actions share the Front clips and Right actions the
// Back clips; mirrored tells them apart. Going back swaps Move clips for Run clips only in actions
// without _Box, while a carried box changes the clip only in actions with _Box.
struct ClipCase {
    BoatmanAction action;
    const char* walking;   // empty handed, on the way out
    const char* backing;   // on the way back
    const char* carrying;  // with a box in hand
    bool mirrored;
};
// The boatman's clip for every action, as the walk animations are drawn.
const ClipCase kClipCases[] = {
    {BoatmanAction::MoveFront, "MoveFront", "Run_Front", "MoveFront", true},
    {BoatmanAction::MoveBack, "MoveBack", "Run_Back", "MoveBack", true},
    {BoatmanAction::MoveLeft, "MoveFront", "Run_Front", "MoveFront", false},
    {BoatmanAction::MoveRight, "MoveBack", "Run_Back", "MoveBack", false},
    {BoatmanAction::TakeBack, "Take", "Take", "Take", true},
    {BoatmanAction::TakeRight, "Take", "Take", "Take", false},
    {BoatmanAction::MoveFront_Box, "MoveFront", "MoveFront", "MoveFront_Box", true},
    {BoatmanAction::MoveBack_Box, "MoveBack", "MoveBack", "MoveBack_Box", true},
    {BoatmanAction::MoveLeft_Box, "MoveFront", "MoveFront", "MoveFront_Box", false},
    {BoatmanAction::MoveRight_Box, "MoveBack", "MoveBack", "MoveBack_Box", false},
    {BoatmanAction::RunFront, "Run_Front", "Run_Front", "Run_Front", true},
    {BoatmanAction::RunBack, "Run_Back", "Run_Back", "Run_Back", true},
    {BoatmanAction::RunLeft, "Run_Front", "Run_Front", "Run_Front", false},
    {BoatmanAction::RunRight, "Run_Back", "Run_Back", "Run_Back", false},
    {BoatmanAction::IdleBack, "Idle_Back", "Idle_Back", "Idle_Back", true},
    {BoatmanAction::IdleRight, "Idle_Back", "Idle_Back", "Idle_Back", false},
};
}  // namespace

// The two flags of clipFor() are backing and carrying, and the table covers them one at a time,
// not both together. EXPECT_STREQ compares the text of the clip names rather than their pointers.
TEST(BoatmanClips, EachActionPlaysItsClipWalkingBackingOrCarrying) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(enumName(c.action));
        EXPECT_STREQ(Pre_Boatman::clipFor(c.action, false, false), c.walking);
        EXPECT_STREQ(Pre_Boatman::clipFor(c.action, true, false), c.backing);
        EXPECT_STREQ(Pre_Boatman::clipFor(c.action, false, true), c.carrying);
        EXPECT_EQ(Pre_Boatman::clipMirrored(c.action), c.mirrored);
    }
}

// Gives the wharf tests a suite name of their own while reusing boot() and the harness.
class WharfTest : public BoatmanTest {};

TEST_F(WharfTest, CardsShowEachBoatsStateAndLockTheSlotsNotYetBought) {
    boot(2);
    auto* wharf = WorldRegistry::wharf();
    ASSERT_NE(wharf, nullptr);
    ASSERT_EQ(wharf->boatStateList.size(), static_cast<std::size_t>(Config::Const::data().maxShipNum));
    // Slots 0 and 1 belong to the two boats from boot(2), so the locked cards start at index 2.
    for (std::size_t i = 2; i < wharf->boatStateList.size(); ++i) {
        auto* card = wharf->boatStateList[i].get();
        EXPECT_TRUE(card->styleLock->activeSelf()) << i;
        auto* text = card->styleLock_ComPropNum->getComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text().empty());
    }
    EXPECT_TRUE(wharf->boatStateList[0]->styleWattting->activeSelf());
    EXPECT_EQ(wharf->freeBoatCount(), 2);
    // Just released, still in the wharf section: counted free and shown waiting.
    auto boats = BoatSailingManager::boats();
    ASSERT_TRUE(w.stepUntil([&] { return boats[0]->state == BoatState::Moving; }, 2));
    EXPECT_EQ(boats[0]->currentStopIslandIdx, -1);
    EXPECT_EQ(wharf->freeBoatCount(), 2);
    EXPECT_TRUE(wharf->boatStateList[0]->styleWattting->activeSelf());
    // Once the boat has an island index it has left the wharf section, and its card changes from
    // waiting to moving.
    ASSERT_TRUE(w.stepUntil([&] { return boats[0]->currentStopIslandIdx >= 0; }, 5));
    EXPECT_TRUE(wharf->boatStateList[0]->styleMoving->activeSelf());
}

// No step runs after onEndPosition(), so cd changes only where the test sets it. The two bar
// values fit a scale of 1 - cd / full with a full cooldown of 6: it starts at 0, and 1.5 left
// gives 1 - 1.5 / 6 = 0.75.
TEST_F(WharfTest, ACoolingBoatsBarGrowsAsTheCooldownRunsOut) {
    boot(1);
    auto* wharf = WorldRegistry::wharf();
    Pre_Boat* boat = BoatSailingManager::boats()[0];
    w.step();
    boat->onEndPosition();
    auto* card = wharf->boatStateList[0].get();
    EXPECT_TRUE(card->styleResting->activeSelf());
    wharf->updateBoatCd();
    EXPECT_NEAR(card->imgCdBar->rect().localScale.x, 0.f, 1e-5);
    boat->cd = 1.5f;
    wharf->updateBoatCd();
    EXPECT_NEAR(card->imgCdBar->rect().localScale.x, 0.75f, 1e-5);
}

// An intervalAwardTm of -1 means that no award is running. The hero starts unplaced (-1) and is
// sent to place 0, which is the wharf here, while islands count from 1.
TEST_F(WharfTest, PlacingOrRemovingTheWharfHeroRestartsOrStopsItsAward) {
    Data::gameData.heroList = {HeroData{1002, 1, -1}};
    boot(1);
    auto* wharf = WorldRegistry::wharf();
    EXPECT_EQ(wharf->intervalAwardTm, -1);
    HeroDataCtrl::sendHeroToIsland(Data::gameData.heroList[0], 0);
    EXPECT_FLOAT_EQ(wharf->intervalAwardTm, 5) << "the full interval of buff 21";
    // The award is measured as a rise over this amount, so the test does not depend on the coin
    // the player starts with.
    double coinBefore = Data::gameData.coin;
    ASSERT_TRUE(w.stepUntil([&] { return Data::gameData.coin > coinBefore; }, 6)) << "the award pays";
    EXPECT_NEAR(wharf->intervalAwardTm, 5.f, 0.1f) << "and starts the next interval";
    HeroDataCtrl::cancelSendHero(Data::gameData.heroList[0]);
    EXPECT_EQ(wharf->intervalAwardTm, -1);
}

}  // namespace
