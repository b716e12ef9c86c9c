/*
 * Plays the ad boosts through the shipped main scene without a display: an offer appears as an
 * icon, a tap opens its panel, the reward starts a timed boost or pays out at once, and a cooldown
 * brings the offer back. Two clocks run apart here: ticks() passes boost seconds, while settle()
 * and ui.step() pass frames for the tweens. Offer state sits in Pre_Ad's cycle, running boosts in
 * Data::adBuffData and daily counts in AdDataCtrl. Expected times are read from the config rows,
 * so the tests follow changes in balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiHarness.h"
#include "boost/AdCoinOffer.h"
#include "boost/AdDataCtrl.h"
#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "data/GuideStep.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "framework/SceneGameObjs.h"
#include "framework/StrHelper.h"
#include "ui/Panel_Ad_SpeedUpAddPow.h"
#include "ui/UiView.h"
#include "ui/boost/AdOfferPanel.h"
#include "ui/boost/ComAdIcon.h"
#include "ui/boost/Pre_Ad.h"
#include "ui/boost/Pre_AdBox.h"

namespace {

// A player at this level passes the level gate of each offer row. The search starts at 1, which is
// also the result for an empty table.
int highestLevelLimit() {
    int level = 1;
    for (const auto& row : Config::data->AD) level = std::max(level, row.limit_level);
    return level;
}

/// The shipped screens after the tutorial, at a level and a play time past every offer's gate.
/// The test drives the boost tick itself (the scheduler's second is taken out) and steps frames
/// only for the tweens.
class BoostScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // The finished tutorial and the first island are set before the boot, so the scene starts
        // up from that state.
        Data::userData.guide = GuideStep::kAllFinished;
        Data::gameData.islandList = {IslandData{1}};
        ASSERT_TRUE(ui.bootClear());
        Data::gameData.level = highestLevelLimit();
        ad = Pre_Ad::instance();
        ASSERT_TRUE(ad);
        // Left in the loop, this tick would also fire while frames are stepped for tweens, and the
        // exact countdown and cooldown values below would drift.
        MainLoop::removeLoopAction(MainLoop::Action(ad, &Pre_Ad::tick));
        Data::runTimeData.gameTm = 100000;
    }
    // 40 frames are a little over a second at the 30 frames per second these tests count with.
    void settle() { ui.step(40); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) ad->tick();
    }
    static const Config::AD& row(int id) { return *Config::AD::get(id); }
    std::vector<int> iconIds() const {
        std::vector<int> ids;
        for (const auto& ref : ad->adIconList())
            if (ref) ids.push_back(ref->getComponent<ComAdIcon>()->adId);
        return ids;
    }
    engine::Node* icon(int id) const {
        for (const auto& ref : ad->adIconList())
            if (ref && ref->getComponent<ComAdIcon>()->adId == id) return ref.get();
        return nullptr;
    }
    /// Taps the offer's icon; the panel it opened, settled.
    AdOfferPanel* press(int id) {
        settle();  // slid into the column
        engine::Node* n = icon(id);
        if (!n) return nullptr;
        ui.tap(*n);
        settle();
        // The result is null when the panel is not open or is of another type, so callers assert
        // on it before use.
        return dynamic_cast<AdOfferPanel*>(Panels::find(Pre_Ad::panelOf(id)));
    }
    // A missing node or text gives an empty string, so a wrong screen fails the comparison instead
    // of crashing the test.
    static std::string text(const engine::WeakRef<engine::Node>& n) {
        auto* t = n ? n->getComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text() : "";
    }
    // The list is built anew on each call and holds plain pointers, so call it again after ticks
    // that may remove an element.
    std::vector<ComAdBuff*> leftTop() const {
        std::vector<ComAdBuff*> out;
        for (const auto& ref : ad->adBuffList())
            if (ref) out.push_back(ref->getComponent<ComAdBuff>());
        return out;
    }

    UiHarness ui;
    Pre_Ad* ad = nullptr;
};

TEST_F(BoostScreen, AFreshLaunchOffersEveryBoostOnTheFirstTick) {
    ticks(1);
    // New icons go in at the front, so the ids run downwards. Id 1 is absent because the coin
    // double has its own button instead of an icon.
    EXPECT_EQ(iconIds(), (std::vector<int>{8, 7, 6, 5, 4, 3, 2})) << "newest first";
    EXPECT_TRUE(ad->btnCoinDouble->activeSelf());
    for (int id = 1; id <= 8; ++id) EXPECT_TRUE(ad->cycle().offered(id)) << id;
    settle();
    // Icon i rests i distances below the top of the column; the positions hold only after the
    // slide has settled.
    for (std::size_t i = 0; i < ad->adIconList().size(); ++i) {
        const engine::Vec3 p = ad->adIconList()[i]->localPosition();
        EXPECT_FLOAT_EQ(p.x, 0) << i;
        EXPECT_FLOAT_EQ(p.y, -static_cast<float>(i) * ad->iconDistance) << i;
    }
    const ComAdIcon* grow = icon(2)->getComponent<ComAdIcon>();
    // The expected text is put together by hand, so it fits a show time of 10 to 59 seconds.
    EXPECT_EQ(text(grow->txtTime), "00:" + std::to_string(static_cast<int>(row(2).showTm)));
    EXPECT_EQ(grow->icon->getComponent<engine::Image>()->sprite(), "adIcon/2");
}

TEST_F(BoostScreen, OffersWaitForTheirLevelAndThePlayTimeAfterTheTutorial) {
    Data::gameData.level = 1;
    ticks(3);
    EXPECT_TRUE(iconIds().empty()) << "every boost row wants more than level 1";
    Data::gameData.level = highestLevelLimit();
    // Play time is counted from the end of the tutorial, so moving that end to now leaves zero
    // seconds played and lets through just the rows without a play-time limit.
    Pre_Ad::guideEndTm = Data::runTimeData.gameTm;  // the tutorial just ended
    ticks(1);
    for (int id = 2; id <= 8; ++id)
        EXPECT_EQ(icon(id) != nullptr, row(id).limit_online == 0) << "row " << id << " waits its play time";
}

TEST_F(BoostScreen, AnIconNeverPressedLeavesAfterItsShowTimeAndComesBackOneCooldownLater) {
    ticks(1);
    const int show = static_cast<int>(row(3).showTm);
    // The first tick shows the icon with its full time, so after show - 1 more ticks one second is
    // left, and the next tick removes it.
    ticks(show - 1);
    EXPECT_TRUE(icon(3));
    EXPECT_EQ(text(icon(3)->getComponent<ComAdIcon>()->txtTime), "00:01");
    ticks(1);
    settle();
    EXPECT_FALSE(icon(3));
    // The tick that removes the icon sets the full cooldown without counting a second of it, so
    // the icon returns after exactly cd further ticks.
    EXPECT_FLOAT_EQ(ad->cycle().entry(3), static_cast<float>(row(3).cd));
    ticks(row(3).cd - 1);
    EXPECT_FALSE(icon(3));
    ticks(1);
    EXPECT_TRUE(icon(3));
}

TEST_F(BoostScreen, ClosingAPanelStartsTheCooldownOnceWhenItCloses) {
    ticks(1);
    AdOfferPanel* panel = press(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->adId, 2);
    EXPECT_TRUE(ad->cycle().inUse(2));
    // These seconds pass with the panel open: the icon goes, but the offer stays in use and no
    // cooldown starts until the close button is tapped.
    ticks(5);
    settle();
    EXPECT_FALSE(icon(2)) << "a pressed icon leaves at the next tick";
    EXPECT_TRUE(ad->cycle().inUse(2)) << "while the panel is open the cooldown does not start";
    ui.tap(*panel->btnClose.get());
    settle();
    EXPECT_FALSE(Panels::find(Pre_Ad::panelOf(2)));
    EXPECT_FLOAT_EQ(ad->cycle().entry(2), static_cast<float>(row(2).cd));
    EXPECT_EQ(AdDataCtrl::getDayAdCount(2), 0) << "closed: nothing granted";
    ticks(1);
    EXPECT_FLOAT_EQ(ad->cycle().entry(2), static_cast<float>(row(2).cd - 1));
}

TEST_F(BoostScreen, ATimedBoostRunsAndItsOfferReturnsOneCooldownAfterItEnds) {
    struct Case {
        int id;
        // Points at the boost's remaining seconds in Data::adBuffData, so one loop can check four
        // different fields.
        float AdBuffData::*field;
        bool holdsCoinDoubleBack;
    };
    const Case cases[] = {
        {2, &AdBuffData::growUpLessTm, true},
        {3, &AdBuffData::fruitNumAddLessTm, false},
        {4, &AdBuffData::boatNoCdLessTm, false},
        {5, &AdBuffData::workSpeedLessTm, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ticks(1);
        // The coin double must be on offer before the boost is granted, or the later check that
        // boost 2 takes it away would prove nothing.
        ASSERT_TRUE(ad->cycle().offered(1));
        AdOfferPanel* panel = press(c.id);
        ASSERT_TRUE(panel);
        EXPECT_EQ(text(panel->txtTitle), ::ui::text(panel->titleKey));
        ui.tap(*panel->btnGet.get());
        settle();
        EXPECT_FALSE(Panels::find(Pre_Ad::panelOf(c.id)));
        EXPECT_FLOAT_EQ(Data::adBuffData.*c.field, row(c.id).value);
        EXPECT_EQ(AdDataCtrl::getDayAdCount(c.id), 1);
        EXPECT_EQ(ad->cycle().offered(1), !c.holdsCoinDoubleBack);
        ASSERT_FALSE(leftTop().empty());
        ComAdBuff* element = leftTop().front();
        EXPECT_EQ(element->adId, c.id);
        EXPECT_EQ(text(element->txt), StrHelper::sec2ms(row(c.id).value));
        EXPECT_EQ(element->icon->getComponent<engine::Image>()->sprite(),
                  "adIcon/buff_" + std::to_string(c.id));
        // After seconds - 1 ticks one second is left and the offer is still in use. The last tick
        // brings the boost to 0 and removes its element.
        const int seconds = static_cast<int>(row(c.id).value);
        ticks(seconds - 1);
        EXPECT_TRUE(ad->cycle().inUse(c.id)) << "no cooldown while the boost runs";
        EXPECT_GT(Data::adBuffData.*c.field, 0);
        ticks(1);
        settle();
        EXPECT_FLOAT_EQ(Data::adBuffData.*c.field, 0);
        EXPECT_TRUE(leftTop().empty());
        // The cooldown starts as the boost ends, and that tick already counts.
        EXPECT_FLOAT_EQ(ad->cycle().entry(c.id), static_cast<float>(row(c.id).cd - 1));
        // Clear the other offers for the next case.
        for (int id = 1; id <= 8; ++id) ad->resetCd(id);
        // A new cycle forgets cooldowns and offers in use, so the next case's first tick offers
        // everything again. The daily counts are kept, which does no harm here because each case
        // has its own id.
        ad->cycle() = AdOfferCycle{};
        ui.step(200);
    }
}

TEST_F(BoostScreen, CoinOffersGrantTheLevelsCoinAndCoolDownAtOnce) {
    for (int id : {7, 8}) {
        SCOPED_TRACE(id);
        ticks(1);
        auto* panel = dynamic_cast<AdCoinOfferPanel*>(press(id));
        ASSERT_TRUE(panel);
        const double amount = adCoinOfferAmount(id, Data::gameData.level);
        // With an amount of 0 the coin comparison after the tap would pass without any grant.
        ASSERT_GT(amount, 0);
        EXPECT_EQ(text(panel->txtCoin), "x" + StrHelper::num2str_5(amount));
        const double before = Data::gameData.coin;
        ui.tap(*panel->btnGet.get());
        settle();
        EXPECT_DOUBLE_EQ(Data::gameData.coin, before + amount);
        EXPECT_EQ(AdDataCtrl::getDayAdCount(id), 1);
        // A coin offer has no running time to wait for, so its cooldown is already at the full
        // value before another tick.
        EXPECT_FLOAT_EQ(ad->cycle().entry(id), static_cast<float>(row(id).cd));
        ad->cycle() = AdOfferCycle{};
        ui.step(200);
    }
}

TEST_F(BoostScreen, TheRandomBoxGrantsExactlyTheItemItShowed) {
    // The item is drawn at random, so several rounds give different kinds a chance to appear; each
    // round checks the reward against what that panel showed.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ticks(1);
        auto* panel = dynamic_cast<Panel_Ad_RandBox*>(press(6));
        ASSERT_TRUE(panel);
        // Copied before the tap, because the panel closes when the reward is taken.
        const Config::IdNum_Double prop = panel->prop;
        ASSERT_NE(prop.id, 0);
        EXPECT_FALSE(panel->prop2->activeSelf());
        const double coin = Data::gameData.coin;
        const int diamond = Data::gameData.diamond;
        const auto fragments = Data::gameData.heroFragmentList;
        ui.tap(*panel->btnGet.get());
        settle();
        if (prop.id == 1)
            EXPECT_GT(Data::gameData.coin, coin);
        else if (prop.id == 2)
            EXPECT_EQ(Data::gameData.diamond, diamond + static_cast<int>(prop.num));
        else
            EXPECT_NE(Data::gameData.heroFragmentList, fragments) << "prop " << prop.id;
        // The daily count lives outside the cycle that is replaced after each round, so it keeps
        // growing from round to round.
        EXPECT_EQ(AdDataCtrl::getDayAdCount(6), round + 1);
        EXPECT_FLOAT_EQ(ad->cycle().entry(6), static_cast<float>(row(6).cd));
        ad->cycle() = AdOfferCycle{};
        ui.step(200);
    }
}

TEST_F(BoostScreen, TheCoinDoubleRunsFromItsButtonAndComesBackAfterItEnds) {
    ticks(1);
    ASSERT_TRUE(ad->btnCoinDouble->activeSelf());
    // The button starts the boost directly with no panel in between, so the full time can be read
    // before any tick.
    ui.tap(*ad->btnCoinDouble.get());
    EXPECT_FLOAT_EQ(Data::adBuffData.coinDoubleLessTm, row(1).value);
    EXPECT_FALSE(ad->btnCoinDouble->activeSelf());
    EXPECT_TRUE(ad->coinDoubleRun->activeSelf());
    EXPECT_EQ(AdDataCtrl::getDayAdCount(1), 0) << "the coin double does not count toward its own limit";
    ticks(10);
    EXPECT_EQ(text(ad->txtCoinDoubleTime), StrHelper::sec2ms(row(1).value - 10));
    ticks(static_cast<int>(row(1).value) - 10);
    EXPECT_FALSE(ad->coinDoubleRun->activeSelf());
    // The cooldown starts as the coin double ends, and that tick already counts.
    EXPECT_FLOAT_EQ(ad->cycle().entry(1), static_cast<float>(row(1).cd - 1));
    // The cooldown stands at cd - 1, so cd - 2 ticks leave one second and the button is still
    // hidden; the next tick brings it back.
    ticks(row(1).cd - 2);
    EXPECT_FALSE(ad->btnCoinDouble->activeSelf());
    ticks(1);
    EXPECT_TRUE(ad->btnCoinDouble->activeSelf());
}

TEST_F(BoostScreen, TheCoinDoubleStaysAwayOnceItsDayIsUsedUp) {
    // Uses up the day's allowance by hand, without running the boost.
    for (int i = 0; i < row(1).limit_dayCount; ++i) AdDataCtrl::addAdCount(1);
    ticks(5);
    EXPECT_FALSE(ad->btnCoinDouble->activeSelf());
    // No cooldown is running, so the used-up day alone keeps the button away.
    EXPECT_FLOAT_EQ(ad->cycle().entry(1), 0);
    ui.services.clock.advance(24LL * 3600 * 1000);
    ticks(1);
    EXPECT_TRUE(ad->btnCoinDouble->activeSelf()) << "a new day";
}

TEST_F(BoostScreen, EachPowerRefillHoldsTheCoinDoubleBackAndCountsTowardItsLimit) {
    ticks(1);
    // The second round shows that the count adds up and that the cooldown is set to its full
    // length again.
    for (int n = 1; n <= 2; ++n) {
        auto* panel = Panels::openAs<Panel_Ad_SpeedUpAddPow>("Panel_Ad_SpeedUpAddPow");
        ASSERT_TRUE(panel);
        settle();
        ui.tap(*panel->btnGet.get());
        settle();
        EXPECT_EQ(AdDataCtrl::getDayAdCount(1), n);
        EXPECT_FLOAT_EQ(ad->cycle().entry(1), static_cast<float>(row(1).cd));
    }
}

TEST_F(BoostScreen, RepeatedTipsWithinTenSecondsAreDropped) {
    struct Case {
        float apart;
        std::size_t shown;
    };
    // 5 seconds fall inside the repeat window and 11 outside it. No boost tick runs between the
    // two tips, so the first is still standing and an accepted repeat makes two elements.
    for (const Case& c : {Case{5, 1}, Case{11, 2}}) {
        SCOPED_TRACE(c.apart);
        Events::trig_TipLeftTop("Fruit is ripe");
        ui.step(static_cast<int>(c.apart * 30));
        Events::trig_TipLeftTop("Fruit is ripe");
        EXPECT_EQ(leftTop().size(), c.shown);
        ticks(4);
        settle();
        EXPECT_TRUE(leftTop().empty()) << "a tip leaves after 3 s";
        // 400 frames are about 13 seconds, more than the ten-second window.
        ui.step(400);  // past the repeat window before the next case
    }
}

TEST_F(BoostScreen, ATipWaitsWhileTheColumnIsFullAndShowsWhenAnElementLeaves) {
    // Id 2 is added twice and gets an element each time, so five boosts and one tip fill the
    // column's six places.
    for (int id : {2, 3, 4, 5, 2}) ad->addBuff(id);
    Events::trig_TipLeftTop("first");
    ASSERT_EQ(leftTop().size(), 6u);
    EXPECT_EQ(leftTop().back()->adId, ComAdBuff::kTip) << "tips stand after the boosts";
    Events::trig_TipLeftTop("second");
    EXPECT_EQ(ad->tipContentList().size(), 1u);
    EXPECT_EQ(leftTop().size(), 6u);
    // As the first tip leaves, the waiting one takes its place, so the column still holds six and
    // the waiting list is empty.
    ticks(3);  // the first tip's time is up
    settle();
    ASSERT_EQ(leftTop().size(), 6u);
    EXPECT_TRUE(ad->tipContentList().empty());
    EXPECT_EQ(text(leftTop().back()->txt), "second");
    settle();
    for (std::size_t i = 0; i < leftTop().size(); ++i)
        EXPECT_FLOAT_EQ(leftTop()[i]->node().localPosition().y, -static_cast<float>(i) * ad->buffDistance)
            << i;
}

TEST_F(BoostScreen, AHeroItemTipShowsTheHeroAndTheItem) {
    const Config::Hero& hero = Config::data->Hero.front();
    Events::trig_HeroBuffPropLeftTop(hero.id, 2, 1234);
    ASSERT_EQ(leftTop().size(), 1u);
    ComAdBuff* tip = leftTop().front();
    EXPECT_EQ(text(tip->txt), "+" + StrHelper::num2str_7(1234));
    // The picture is chosen by the hero's icon number, not by its id.
    EXPECT_EQ(tip->icon->getComponent<engine::Image>()->sprite(),
              "hero/head_icon/" + std::to_string(hero.heroIcon));
    ticks(3);
    settle();
    EXPECT_TRUE(leftTop().empty());
}

TEST_F(BoostScreen, NothingRunsBeforeTheTutorialEnds) {
    Data::userData.guide = 3;
    // A boost with time left shows that the tick skips countdowns as well as new offers while the
    // tutorial runs.
    Data::adBuffData.growUpLessTm = 50;
    ticks(20);
    Events::trig_TipLeftTop("a tip");
    Events::trig_HeroBuffPropLeftTop(Config::data->Hero.front().id, 1, 10);
    EXPECT_TRUE(iconIds().empty());
    EXPECT_FALSE(ad->btnCoinDouble->activeSelf());
    EXPECT_TRUE(leftTop().empty());
    EXPECT_FLOAT_EQ(Data::adBuffData.growUpLessTm, 50) << "no countdown either";
    // The tutorial ends now: the play-time gates count from this moment.
    Data::userData.guide = GuideStep::kMainFinished;
    // This first tick after the tutorial both records the end time and takes a second off the
    // boost, from 50 to 49.
    ticks(1);
    EXPECT_FLOAT_EQ(Pre_Ad::guideEndTm, Data::runTimeData.gameTm);
    EXPECT_FLOAT_EQ(Data::adBuffData.growUpLessTm, 49);
}

TEST_F(BoostScreen, TheRandomBoxFloatsInTheWorldWhileItsIconShowsAndOpensThePanelToo) {
    SceneGameObjs* objs = SceneGameObjs::instance();
    ASSERT_TRUE(objs && objs->adBoxLayer);
    // Finds the crate anew on each call and passes over one already being destroyed, which can
    // still be a child of the layer.
    auto crate = [&]() -> Pre_AdBox* {
        engine::Node* layer = objs->adBoxLayer.get();
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            if (auto* box = layer->child(i)->getComponent<Pre_AdBox>(); box && !box->node().isDestroying())
                return box;
        return nullptr;
    };
    ticks(1);
    Pre_AdBox* box = crate();
    ASSERT_TRUE(box);
    // The crate's position is relative to its layer, so the parent's offset is taken off the
    // screen limit before comparing.
    const float worldY = objs->adBoxLayer->parent()->localPosition().y;
    EXPECT_GT(box->node().localPosition().y, Pre_AdBox::kAboveScreenBottom - worldY)
        << "placed above the screen's bottom";
    // Left alone it goes with its icon.
    ticks(static_cast<int>(row(6).showTm));
    settle();
    EXPECT_FALSE(crate());
    EXPECT_FALSE(icon(6));
    // Next time the crate itself is opened.
    ad->cycle() = AdOfferCycle{};
    ticks(1);
    settle();
    ASSERT_TRUE(crate());
    // Opening the crate does the same as tapping the icon: it opens the panel and marks offer 6 as
    // in use, and the next tick removes both.
    ui.tap(*crate()->btnOpen.get());
    settle();
    EXPECT_TRUE(Panels::find("Panel_Ad_RandBox"));
    EXPECT_TRUE(ad->cycle().inUse(6));
    ticks(1);
    settle();
    EXPECT_FALSE(crate()) << "gone with the pressed icon";
}

TEST_F(BoostScreen, EveryPictureTheBoostsComposeIsShipped) {
    // The names are built from ids in the same pattern the screens use, so a new boost or buff row
    // needs its picture too. Only ids 2 to 5 have a buff picture here, as they are the timed
    // boosts shown in the left column.
    std::vector<std::string> paths;
    for (int id = 1; id <= 8; ++id) paths.push_back("adIcon/" + std::to_string(id));
    for (int id = 2; id <= 5; ++id) paths.push_back("adIcon/buff_" + std::to_string(id));
    for (const auto& buff : Config::data->Buff) paths.push_back("buffIcon/" + std::to_string(buff.buffId));
    for (const auto& p : paths) EXPECT_TRUE(ui.resources.hasPicture(p)) << p;
}

}  // namespace
