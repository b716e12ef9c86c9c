/*
 * Checks the panels from outside: each test starts from a booted interface with island 1 open,
 * acts through taps or opener calls, steps frames until the result has settled, and then compares
 * the node tree with the game data. The harness owns the scene, while the data, the island
 * registry and the panel instances are reached as globals. Frames must pass between an action and
 * its check, because opening, closing and layout are spread over several of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiHarness.h"
#include "config/ConfigExt.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/ui/Text.h"
#include "framework/StrHelper.h"
#include "ui/PanelOpeners.h"
#include "ui/Pre_Home.h"
#include "ui/island/IslandUpgradeRules.h"
#include "ui/island/Pre_IslandLevelUp.h"
#include "ui/island/Pre_IslandReview.h"
#include "world/WorldRegistry.h"

namespace {

// The island, overview and fleet panels over the shipped scene, driven by taps as a player would.
class PanelScreens : public ::testing::Test {
  protected:
    // The island is opened after the boot so that it lands in the booted game's data, and two
    // frames pass before a test acts on it.
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear());
        IslandData first;
        first.id = 1;
        GameDataCtrl::openIsland(first);
        ui.step(2);
    }
    // The path must name a live node: a reference is returned, so there is no way to hand back a
    // missing one.
    engine::Node& node(const std::string& path) {
        engine::Node* n = ui.find(path);
        EXPECT_TRUE(n) << path;
        return *n;
    }
    // The text component is searched for through the children, so the path may name a parent of
    // the label. A node without one reads as an empty string.
    std::string text(const std::string& path) {
        auto* t = node(path).getComponentInChildren<engine::Text>();
        return t ? t->text() : std::string();
    }
    // Looks only at direct children of the panel layer and skips those already being destroyed, so
    // a closed panel awaiting removal does not count. Each match adds 1, and a panel opened twice
    // would give 2.
    int panelsNamed(const std::string& name) {
        int n = 0;
        engine::Node* layer = Panels::layer();
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            n += layer->child(i)->name() == name && !layer->child(i)->isDestroying();
        return n;
    }

    UiHarness ui;
};

TEST_F(PanelScreens, ADoubleTapOnTheOverviewButtonOpensOneOverviewWithARowPerIsland) {
    engine::Node& button = *Pre_Home::instance()->btnReview.get();
    // No frames are stepped between the two taps, so the second has to be turned down before the
    // first panel has finished opening.
    ui.tap(button);
    ui.tap(button);
    ui.step(30);
    EXPECT_EQ(panelsNamed("Pre_IslandReview"), 1);
    EXPECT_EQ(BasePanel::OpenCount, 1);
    engine::Node& rows = node("PanelLayer/Pre_IslandReview/root/list/content");
    EXPECT_EQ(rows.childCount(), WorldRegistry::islandList().size());
    auto* first = rows.child(0)->getComponent<Pre_IslandReviewItem>();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->minModel) << "the first island's row opens expanded";
    EXPECT_FLOAT_EQ(first->node().size().y, Pre_IslandReviewItem::kExpandedHeight);
    auto* second = rows.child(1)->getComponent<Pre_IslandReviewItem>();
    EXPECT_FLOAT_EQ(second->node().size().y, Pre_IslandReviewItem::kCollapsedHeight);
    EXPECT_FALSE(second->props->activeSelf()) << "a locked island shows no properties";
}

TEST_F(PanelScreens, ExpandingEveryRowOpensEachOpenIslandsPropertiesAndLeavesLockedOnesShut) {
    // Together with the fixture's island 1 this makes two open islands, so a list of three or more
    // rows also holds a locked one.
    IslandData second;
    second.id = 2;
    GameDataCtrl::openIsland(second);
    ui.step(2);
    ASSERT_TRUE(Panels::open("Pre_IslandReview"));
    ui.step(30);
    ASSERT_TRUE(Pre_IslandReview::instance);
    Pre_IslandReview::instance->expandAll();
    ui.step(1);
    engine::Node& rows = node("PanelLayer/Pre_IslandReview/root/list/content");
    ASSERT_GE(rows.childCount(), 3u);
    // Running height of the rows above. Downward is negative y, so rows of heights a, b and c
    // belong at 0, -a and -(a+b), and the content must end up a+b+c high.
    float top = 0;
    for (std::size_t i = 0; i < rows.childCount(); ++i) {
        auto* row = rows.child(i)->getComponent<Pre_IslandReviewItem>();
        ASSERT_TRUE(row);
        const bool open = Data::getIslandData(row->islandId()) != nullptr;
        EXPECT_EQ(!row->minModel, open) << "row " << i;
        EXPECT_EQ(row->props->activeSelf(), open) << "row " << i;
        EXPECT_FLOAT_EQ(row->node().anchoredPosition().y, -top) << "rows stacked without overlap, row " << i;
        top += row->height();
    }
    EXPECT_FLOAT_EQ(rows.size().y, top) << "the list scrolls over all of them";
}

TEST_F(PanelScreens, TheTreeButtonPaysThePriceItShowsOncePerTap) {
    // Plenty of coins leaves the level limits as the only thing that can stop a purchase, and
    // whole amounts of this size subtract exactly in a double.
    Data::gameData.coin = 1e9;
    ASSERT_TRUE(ui_open::islandLevelUp(1));
    EXPECT_FALSE(ui_open::islandLevelUp(1)) << "a second open while it is open makes no copy";
    ui.step(30);
    const std::string button = "PanelLayer/Pre_IslandLevelUp/root/sheet/treeNum/btnLevelUp";
    for (int level = 1; level <= 2; ++level) {
        // The price stands in the row of the level being bought: at level 1 the row for level 2 is
        // read.
        const auto* next = ConfigExt::getIslandTreeNum(1, level + 1);
        ASSERT_TRUE(next);
        const double price = next->levelupCosts.front().num;
        EXPECT_EQ(text(button + "/num"), "x" + StrHelper::num2str_5(price));
        const double before = Data::gameData.coin;
        ui.tap(node(button));
        ui.step(2);
        // The charge is rounded down, so a price of 12.5 would take 12 coins.
        EXPECT_DOUBLE_EQ(before - Data::gameData.coin, std::floor(price)) << "level " << level;
        EXPECT_EQ(Data::getIslandData(1)->treeNumLv, level + 1);
    }
    // The shipped third tree level waits for other levels first: the tap shows why and pays nothing.
    ASSERT_FALSE(IslandUpgradeRules::nextLimitsMet(1, IslandUpgrade::TreeNumLevelUp));
    // The loop has left the tree at level 3. Coins and level are both compared, since a level
    // given for free would leave the coins unchanged.
    const double before = Data::gameData.coin;
    ui.tap(node(button));
    ui.step(2);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, before);
    EXPECT_EQ(Data::getIslandData(1)->treeNumLv, 3);
}

// Island 1 has no island to its left, so the arrow leads to the fleet panel. The open count of 1
// at the end shows that each switch closed one panel for the one it opened.
TEST_F(PanelScreens, LeftFromTheFirstIslandOpensTheFleetAndRightComesBack) {
    ASSERT_TRUE(ui_open::islandLevelUp(1));
    ui.step(30);
    ui.tap(node("PanelLayer/Pre_IslandLevelUp/root/sheet/btnLeft"));
    ui.step(30);
    EXPECT_EQ(panelsNamed("Pre_IslandLevelUp"), 0);
    EXPECT_EQ(panelsNamed("Pre_BoatLevelUp"), 1);
    ui.tap(node("PanelLayer/Pre_BoatLevelUp/root/sheet/btnRight"));
    ui.step(30);
    EXPECT_EQ(panelsNamed("Pre_BoatLevelUp"), 0);
    ASSERT_EQ(panelsNamed("Pre_IslandLevelUp"), 1);
    EXPECT_EQ(Pre_IslandLevelUp::instance->islandId(), 1);
    EXPECT_EQ(BasePanel::OpenCount, 1);
}

}  // namespace
