/*
 * Drives the level-up, shortfall and congratulation panels through a booted UI, tapping their
 * buttons and then reading the global game data and the open panels. A typical test opens a panel,
 * steps the harness until its animation has passed, taps, steps again, and checks what was granted
 * and that the panel has gone. The loops reuse one booted UI, so a pass has to set the level or
 * balances it relies on and leave no panel behind that would disturb the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiHarness.h"
#include "boost/AdDataCtrl.h"
#include "config/Config.h"
#include "data/Data.h"
#include "framework/Events.h"
#include "ui/level/LevelRules.h"
#include "ui/level/Pre_CoinLess.h"
#include "ui/level/Pre_CongratulationGet.h"
#include "ui/level/Pre_UserLevelUp.h"
#include "ui/level/Shortfall.h"

namespace {

class LevelPanels : public ::testing::Test {
  protected:
    // A fatal failure here makes googletest skip the test body, so no test runs on a UI that
    // failed to boot. The message checks for an empty error list before taking its first entry.
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
    }
    // Lets a panel finish opening or closing before the next tap or check.
    void settle() { ui.step(20); }
    engine::Node* in(BasePanel& panel, const char* path) { return panel.node().find(path); }
    // Sets exp to exactly what the level asks for, the smallest value that fills the bar. The
    // level must have a config row, since the lookup is dereferenced.
    void fullBar(int level) {
        Data::gameData.level = level;
        Data::gameData.exp = Config::UserLevel::get(level)->exp;
    }

    UiHarness ui;
};

TEST_F(LevelPanels, TheLevelUpPanelClaimsOnceAndDoublesThroughTheAdvert) {
    struct Case {
        const char* name;
        const char* button;
        double factor;
    };
    for (const Case c : {Case{"plain", "root/btn_getNormal", 1}, Case{"advert", "root/btn_getAd", 2}}) {
        SCOPED_TRACE(c.name);
        fullBar(1);
        Data::gameData.coin = 0;
        Data::gameData.diamond = 0;
        // The rewards belong to the level being reached, so row 2 is read while the player still
        // stands on level 1.
        const auto rewards = Config::UserLevel::get(2)->levelUpReward;
        auto* panel = Panels::openAs<Pre_UserLevelUp>("Pre_UserLevelUp");
        ASSERT_TRUE(panel);
        settle();
        EXPECT_EQ(panel->rewards.size(), rewards.size());
        engine::Node* button = in(*panel, c.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        ui.tap(*button);
        ui.tap(*button);  // a second tap never claims twice
        ui.step(120);     // the local advert plays and the panel closes
        EXPECT_EQ(Data::gameData.level, 2);
        double coin = 0;
        int diamonds = 0;
        // Sums the entries, since a list may name the same id twice; id 1 is coin and id 2
        // diamonds. The factor applies to each entry, and the diamond product is cut to an int
        // before it is added.
        for (const auto& r : rewards) {
            if (r.id == 1) coin += r.num * c.factor;
            if (r.id == 2) diamonds += static_cast<int>(r.num * c.factor);
        }
        EXPECT_EQ(Data::gameData.coin, coin);
        EXPECT_EQ(Data::gameData.diamond, diamonds);
        // The panel is gone by now, so the panel and button pointers taken above can no longer be
        // used.
        EXPECT_EQ(Panels::find("Pre_UserLevelUp"), nullptr);
    }
}

TEST_F(LevelPanels, AClaimWhoseRewardHoldsAHeroClosesThePanelAndPresentsTheHero) {
    // The shipped fifth level brings a hero: its congratulation opens while the level-up panel
    // closes, and must not keep it open with its claim buttons under the player's finger.
    int heroLevel = 0;
    // Searches the config for the first level whose rewards include a hero, so the test follows
    // the data if heroes move. The !heroLevel test keeps later matches from replacing the first.
    for (const auto& row : Config::data->UserLevel)
        for (const auto& r : row.levelUpReward)
            if (!heroLevel && Config::Hero::get(r.id)) heroLevel = row.id;
    // Level 1 would not do: the passes below start one level under this one, and that level needs
    // a config row.
    ASSERT_GT(heroLevel, 1) << "a level-up reward with a hero";
    for (const char* button : {"root/btn_getNormal", "root/btn_getAd"}) {
        SCOPED_TRACE(button);
        // Both passes claim the same hero. The list must start empty for a size of 1 to show that
        // this claim granted it, and the advert's doubled claim must also give just one.
        Data::gameData.heroList.clear();
        fullBar(heroLevel - 1);
        auto* panel = Panels::openAs<Pre_UserLevelUp>("Pre_UserLevelUp");
        ASSERT_TRUE(panel);
        settle();
        ui.tap(*in(*panel, button));
        ui.step(120);
        EXPECT_EQ(Data::gameData.level, heroLevel);
        EXPECT_EQ(Data::gameData.heroList.size(), 1u);
        EXPECT_EQ(Panels::find("Pre_UserLevelUp"), nullptr) << "the level-up panel closed";
        ASSERT_NE(Panels::find("Pre_CongratulationGet"), nullptr) << "the hero is presented";
        // Removed before the next pass, whose lookup would otherwise find this panel instead of
        // its own.
        Panels::find("Pre_CongratulationGet")->destory();
        settle();
    }
}

// The bar is filled first, so canLevelUp() still being true shows that closing neither took the
// level nor spent the exp.
TEST_F(LevelPanels, ClosingTheLevelUpPanelChangesNothing) {
    fullBar(1);
    auto* panel = Panels::openAs<Pre_UserLevelUp>("Pre_UserLevelUp");
    ASSERT_TRUE(panel);
    settle();
    ui.tap(*in(*panel, "root/btnClose"));
    settle();
    EXPECT_EQ(Data::gameData.level, 1);
    EXPECT_TRUE(level_rules::canLevelUp()) << "the home screen keeps offering it";
}

TEST_F(LevelPanels, TheCoinShortfallCompletesTheActionOnlyWhenTheDiamondsWerePaid) {
    struct Case {
        const char* name;
        int diamondsHeld;
        const char* button;
        bool completed;
    };
    const Case cases[] = {
        {"paid", 50, "root/btnDiamond", true},
        {"closed", 50, "root/btnClose", false},
        {"too few diamonds: the shop instead", 0, "root/btnDiamond", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exchange rate depends on the level, so it is fixed before the price is worked out.
        Data::gameData.level = 1;
        Data::gameData.coin = 40;
        Data::gameData.diamond = c.diamondsHeld;
        const double missing = 95;
        // Taken from the rules instead of written as a number, so the check follows the config's
        // rate. The paid case needs it to be at most the 50 diamonds held.
        const int price = level_rules::diamondsForMissingCoin(missing);
        int completed = 0;
        Shortfall::openCoinLess(missing, [&] { ++completed; });
        Shortfall::openCoinLess(missing, [&] { ++completed; });  // a double tap opens one offer
        auto* panel = dynamic_cast<Pre_CoinLess*>(Panels::find("Pre_CoinLess"));
        ASSERT_TRUE(panel);
        settle();
        EXPECT_EQ(panel->lessNum, price);
        ui.tap(*in(*panel, c.button));
        // Meets a panel already on its way out, so it must neither pay nor complete again. No
        // settle comes in between, as the panel still has to exist for this lookup.
        ui.tap(*in(*panel, c.button));
        settle();
        EXPECT_EQ(completed, c.completed ? 1 : 0);
        EXPECT_EQ(Data::gameData.diamond, c.completed ? c.diamondsHeld - price : c.diamondsHeld);
        EXPECT_EQ(Data::gameData.coin, 40) << "the panel itself never touches coin";
        EXPECT_EQ(Panels::find("Pre_CoinLess"), nullptr);
    }
}

// The price picks the panel: an entry with id 2 leads to the diamond offer, coin alone to the coin
// offer. The callback must not run in either case, since nothing is paid.
TEST_F(LevelPanels, APriceWithDiamondsOpensTheDiamondShortfall) {
    Data::gameData.diamond = 0;
    bool completed = false;
    Shortfall::open({{2, 30}}, 1, [&] { completed = true; });
    EXPECT_NE(Panels::find("Pre_DiamondLess"), nullptr);
    EXPECT_EQ(Panels::find("Pre_CoinLess"), nullptr);
    settle();
    // Closed and settled first, so the coin offer opens on its own.
    Panels::find("Pre_DiamondLess")->close();
    settle();
    Shortfall::open({{1, 1e9}}, 1, [&] { completed = true; });
    EXPECT_NE(Panels::find("Pre_CoinLess"), nullptr);
    EXPECT_FALSE(completed);
}

TEST_F(LevelPanels, BothShortfallPanelsCloseGoToTheShopAndGrantTheAdvertAlike) {
    struct Case {
        const char* panel;
        const char* button;
        bool shopOpens;
        bool advertGranted;
    };
    // The advert cases come first: the last one needs today's adverts used up.
    const Case cases[] = {
        {"Pre_CoinLess", "root/btnClose", false, false},    {"Pre_CoinLess", "root/btnAdv", false, true},
        {"Pre_DiamondLess", "root/btnClose", false, false}, {"Pre_DiamondLess", "root/btnAdv", false, true},
        {"Pre_DiamondLess", "root/btnPay", true, false},    {"Pre_CoinLess", "root/btnGoShop", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        // Starting from 0 lets the last check read the advert's diamonds as the whole balance.
        Data::gameData.diamond = 0;
        // The shop button has to be active for the tap, so the day's adverts are counted up until
        // the limit is reached. That count is not undone, and an advert row placed after this one
        // would be granted nothing.
        if (std::string(c.button) == "root/btnGoShop")
            while (shortfall_offer::advertUnderDailyLimit()) AdDataCtrl::addAdCount(Pre_CoinLess::kAdId);
        if (std::string(c.panel) == "Pre_CoinLess")
            Shortfall::openCoinLess(95, [] {});
        else
            Shortfall::openDiamondLess();
        BasePanel* panel = Panels::find(c.panel);
        ASSERT_TRUE(panel);
        settle();
        engine::Node* button = in(*panel, c.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        ui.tap(*button);
        ui.step(120);  // the local advert plays and the panel closes
        EXPECT_EQ(Panels::find(c.panel), nullptr);
        EXPECT_EQ(Panels::find("Pre_Shop") != nullptr, c.shopOpens);
        EXPECT_EQ(Data::gameData.diamond, c.advertGranted ? shortfall_offer::advertDiamonds() : 0);
        // The next pass checks whether a shop is open, so one left over would spoil its result.
        if (BasePanel* shop = Panels::find("Pre_Shop")) shop->close();
        settle();
    }
}

TEST_F(LevelPanels, TheCongratulationPanelIsGoneWhenItsCloseEventFires) {
    // No panel count can be -1, so it tells an event that never fired from one that fired with 0
    // panels open.
    int openWhenFired = -1;
    // The count is read inside the listener, at the moment of firing. Read after settle() it would
    // be 0 even if the event had come while the panel was still counted.
    ScopedConnection closed =
        Events::CongratulationGetPanelClose.connect([&] { openWhenFired = BasePanel::OpenCount; });
    Pre_CongratulationGet* panel = Pre_CongratulationGet::create();
    ASSERT_TRUE(panel);
    panel->setText("x1");
    panel->setBoxImage("");
    settle();
    ui.tap(*panel->node().find("root/close"));
    settle();
    EXPECT_EQ(openWhenFired, 0);
}

}  // namespace
