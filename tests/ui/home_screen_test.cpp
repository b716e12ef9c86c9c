/*
 * Drives the home screen of a booted game: tests change the shared data, the settings or the
 * clock, then raise an event, tick, tap or step frames, and look at the nodes shown and the panels
 * open. Several red dots are asked from `HomeRules` directly, while the task dot has to appear
 * through the screen's own polling. Data is often written straight into its fields, so a test that
 * reads the screen next must first raise the matching event or let the screen tick.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "boost/AdDataCtrl.h"
#include "data/GameDataCtrl.h"
#include "engine/ui/Text.h"
#include "framework/StrHelper.h"
#include "framework/TimeHelper.h"
#include "ui/HomeRules.h"
#include "ui/Pre_Home.h"
#include "ui/Tips.h"

namespace {

class HomeScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear());
        home = Pre_Home::instance();
        ASSERT_TRUE(home);
    }
    std::string text(const engine::WeakRef<engine::Node>& n) const {
        // The node need not carry the text itself; the first `Text` found in its subtree is read.
        return n.get()->getComponentInChildren<engine::Text>()->text();
    }
    bool shown(const engine::WeakRef<engine::Node>& n) const { return n.get()->activeSelf(); }
    std::size_t panelCount() const { return Panels::layer()->childCount(); }

    UiHarness ui;
    Pre_Home* home = nullptr;
};

TEST_F(HomeScreen, CountersFollowCoinAndDiamonds) {
    GameDataCtrl::addCoin(1234);
    GameDataCtrl::addDiamond(56);
    EXPECT_EQ(text(home->txtCoin), StrHelper::num2str_7(Data::gameData.coin));
    EXPECT_EQ(text(home->txtDiamond), StrHelper::num2str_7(Data::gameData.diamond));
    // The longest amounts stay inside their counters.
    for (double coin : {1e9, 123456789012345678.0, 9.99e40}) {
        Data::gameData.coin = coin;
        // The coin field was written directly, so this event is what makes the counter redraw.
        Events::trig_Changed_coin(1);
        auto* label = home->txtCoin->getComponentInChildren<engine::Text>();
        // Compares the width the text asks for with the counter's width, so text that would spill
        // over is caught; the extra unit leaves room for rounding.
        EXPECT_LE(label->preferredSize().x, home->txtCoin->size().x + 1) << label->text();
    }
}

TEST_F(HomeScreen, TheLevelUpButtonTakesTheLevelTextsPlaceExactlyWhenTheBarIsFull) {
    // Read from the table for the current level, so the cases stay one below, at and above the
    // threshold if the table changes.
    const int need = Config::UserLevel::get(Data::gameData.level)->exp;
    struct Case {
        int exp;
        bool button;
    };
    for (const Case& c : {Case{0, false}, Case{need - 1, false}, Case{need, true}, Case{need + 5, true}}) {
        Data::gameData.exp = c.exp;
        Events::trig_Changed_exp();
        EXPECT_EQ(shown(home->btnLevelUp), c.button) << c.exp;
        // Button and level text share one place, so exactly one of them may be shown.
        EXPECT_EQ(shown(home->txtLevel), !c.button) << c.exp;
    }
}

TEST_F(HomeScreen, TheIslandDotShowsForAnUnlockOrAnUpgradeThePlayerCanPayNow) {
    const Config::Island& first = Config::data->Island.front();
    // The first unlock cost is taken as the coin price. The cases then sit at the price and level
    // limit, one coin below and one level below; the dot needs both conditions met.
    const double price = first.unlockCosts.front().num;
    struct Case {
        double coin;
        int level;
        bool dot;
    };
    const Case cases[] = {
        {price, first.unlockLevelLimit, true},
        {price - 1, first.unlockLevelLimit, false},
        {price, first.unlockLevelLimit - 1, false},
    };
    for (const Case& c : cases) {
        Data::gameData.coin = c.coin;
        Data::gameData.level = c.level;
        EXPECT_EQ(HomeRules::islandDot(), c.dot) << c.coin << " at level " << c.level;
    }
    // An open island with an upgrade the player can pay shows it too.
    Data::gameData.islandList = {IslandData{first.id}};
    // Far beyond an upgrade's price, so the result does not hang on the table's numbers.
    Data::gameData.coin = 1e15;
    EXPECT_TRUE(HomeRules::islandDot());
    Data::gameData.coin = 0;
    Events::trig_Changed_coin(0);
    EXPECT_FALSE(shown(home->redIsland)) << "recomputed on every coin change";
}

TEST_F(HomeScreen, TheSignDotShowsWhileSomeDayLacksAClaim) {
    struct Case {
        std::vector<SignDayData> days;
        bool dot;
    };
    // A day is settled when both of its flags are set. One day with either flag false is enough
    // for the dot, and an empty list shows none.
    const Case cases[] = {
        {{}, false},
        {{{"2024-01-01", true, true}}, false},
        {{{"2024-01-01", true, true}, {"2024-01-02", true, false}}, true},
        {{{"2024-01-01", false, true}}, true},
    };
    for (const Case& c : cases) {
        Data::signData.days = c.days;
        EXPECT_EQ(HomeRules::signDot(), c.dot) << c.days.size();
    }
}

TEST_F(HomeScreen, TheShopDotShowsWhenAFreeBoxIsPastItsCooldownAndUnderItsLimit) {
    const auto* heroBox = Config::AD::get(HomeRules::kAdHeroBoxId);
    const auto* diamondBox = Config::AD::get(HomeRules::kAdDiamondBoxId);
    ASSERT_TRUE(heroBox && diamondBox);
    EXPECT_TRUE(HomeRules::shopDot()) << "nothing taken yet today";
    // Both taken just now: both cooling down.
    AdDataCtrl::addAdCount(heroBox->id);
    // The same call counts the take towards the daily limit and starts the cooldown, so both boxes
    // are now blocked by time.
    AdDataCtrl::addAdCount(diamondBox->id);
    EXPECT_FALSE(HomeRules::shopDot());
    // `cd` is in seconds and the clock runs in milliseconds. One take is already counted, so after
    // exactly one cooldown the diamond box is free again if its daily limit allows a second: with
    // a limit of 1 the dot stays off.
    ui.services.clock.advance(static_cast<std::int64_t>(diamondBox->cd) * 1000);
    EXPECT_EQ(HomeRules::shopDot(), diamondBox->limit_dayCount > 1) << "the diamond box's cooldown is over";
    // Every box at its daily limit: no dot however long one waits.
    for (const auto* row : {heroBox, diamondBox})
        while (AdDataCtrl::getDayAdCount(row->id) < row->limit_dayCount) AdDataCtrl::addAdCount(row->id);
    ui.services.clock.advance(10LL * 3600 * 1000);
    EXPECT_FALSE(HomeRules::shopDot());
    // The interval is the shorter cooldown: 60 s and 300 s would give 60, so the box that is ready
    // first is not noticed late.
    EXPECT_FLOAT_EQ(HomeRules::shopDotInterval(), static_cast<float>(std::min(heroBox->cd, diamondBox->cd)));
}

TEST_F(HomeScreen, ACompletableTaskShowsTheTaskDotWithinOneAndAHalfSecondsUntilThePanelIsOpened) {
    bool completable = false;
    int opened = 0;
    // Captured by reference, so flipping `completable` changes what the screen's next poll sees
    // without any event.
    HomeRules::hasDoingTaskCanDone = [&] { return completable; };
    // Stands in for the task panel's effect: opening it counts once and leaves nothing
    // completable, so the dot has no reason to return.
    HomeRules::onTaskPanelOpened = [&] {
        ++opened;
        completable = false;
    };
    ui.step(60);
    EXPECT_FALSE(shown(home->redTask));
    completable = true;
    // The poll may take up to 1.5 s to come round; the remaining 0.1 s is slack for frame timing.
    EXPECT_TRUE(ui.stepUntil([&] { return shown(home->redTask); }, 1.6f));
    ui.tap(*home->btnTask.get());
    EXPECT_FALSE(shown(home->redTask));
    EXPECT_EQ(opened, 1);
    ui.step(60);
    EXPECT_FALSE(shown(home->redTask)) << "back only for a different completable task";
}

TEST_F(HomeScreen, ButtonsWhosePanelsAreNotBuiltYetOpenNothingAndBreakNothing) {
    const std::size_t before = panelCount();
    for (const auto& button : {home->btnSign, home->btnShop}) ui.tap(*button.get());
    ui.step(20);
    EXPECT_EQ(panelCount(), before);
    // Checked beside the child count, since a press that raised the open counter without adding a
    // panel would leave the two out of step.
    EXPECT_EQ(BasePanel::OpenCount, 0);
}

TEST_F(HomeScreen, TheMiniGameIsRefusedForTheRestOfTheDayOnceItWasPassed) {
    int started = 0;
    HomeRules::openMiniGame = [&] { ++started; };
    ui.tap(*home->btnYang.get());
    EXPECT_EQ(started, 1);
    // Marks the game as passed today. The entry is compared with the current date, so moving the
    // clock on by 24 hours lifts the refusal without clearing it.
    ui.services.settings.setString("yangPassDay", TimeHelper::getTodayStr());
    ui.tap(*home->btnYang.get());
    EXPECT_EQ(started, 1);
    // The refused tap gives one tip, which may be queued or already on screen; the sum counts it
    // either way.
    EXPECT_EQ(Tips::instance()->waitingCount() + Tips::instance()->visibleCount(), 1u);
    ui.services.clock.advance(24LL * 3600 * 1000);
    ui.tap(*home->btnYang.get());
    EXPECT_EQ(started, 2) << "a new day, a new try";
}

TEST_F(HomeScreen, HoldingTheFullPowerButtonSpeedsUpUntilItRunsOutAndOffersTheBoostOnce) {
    engine::Node& button = *home->btnBoatPow.get();
    // Filling: a press offers the boost at once.
    ui.input->press(button);
    ui.step();
    EXPECT_TRUE(Panels::find("Panel_Ad_SpeedUpAddPow"));
    ui.input->release(button);
    ui.step();
    // Removed before the next part, or the later check that no offer is open would find this one.
    Panels::find("Panel_Ad_SpeedUpAddPow")->destory();
    ui.step();
    // Full.
    Data::runTimeData.boatPow = static_cast<float>(Config::Const::data().boatPowLimit);
    // Called directly so the screen takes in the full power now instead of at its next timed tick.
    home->tick();
    ASSERT_TRUE(home->boatPower().able());
    EXPECT_TRUE(shown(home->iconBoatSpeedUp));
    ui.input->press(button);
    ui.step();
    EXPECT_TRUE(Data::runTimeData.isBoatPowSpeeding);
    EXPECT_TRUE(shown(home->effectJiasu));
    EXPECT_FALSE(Panels::find("Panel_Ad_SpeedUpAddPow"));
    // Held on until empty, then on for a while longer.
    const float seconds = static_cast<float>(Config::Const::data().boatPowLimit) /
                              static_cast<float>(Config::Const::data().boatPowCostPreSec) *
                              Pre_Home::kTickCd * 1.5f +
                          3;
    // (each 0.3 s tick runs about a frame late, so allow a little more than the nominal time)
    ui.stepUntil([] { return !Data::runTimeData.isBoatPowSpeeding; }, seconds);
    // `stepUntil` also returns when time runs out, so the end of the speed-up is checked here.
    EXPECT_FALSE(Data::runTimeData.isBoatPowSpeeding);
    EXPECT_FALSE(shown(home->effectJiasu));
    EXPECT_TRUE(shown(home->imgAd));
    EXPECT_TRUE(Panels::find("Panel_Ad_SpeedUpAddPow"));
    // Taken while the button is still held: 90 more frames of holding with no power must not open
    // a second offer.
    const std::size_t panels = panelCount();
    ui.step(90);
    EXPECT_EQ(panelCount(), panels) << "offered once";
    ui.input->release(button);
    ui.step(20);
    EXPECT_FLOAT_EQ(button.rect().localScale.x, 1.f);
}

TEST_F(HomeScreen, AGrantedPowerBoostFillsThePowerAndItIsUsableAtOnce) {
    // No frame is stepped before the checks, so the event's handler itself has to fill the power
    // and hide the advert icon.
    Events::trig_AdAddPowCompleted();
    EXPECT_TRUE(home->boatPower().able());
    EXPECT_FALSE(shown(home->imgAd));
    ui.input->press(*home->btnBoatPow.get());
    ui.step();
    EXPECT_TRUE(Data::runTimeData.isBoatPowSpeeding);
}

}  // namespace
