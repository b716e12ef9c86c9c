/*
 * Tests the small shared widgets one at a time on a booted UI, mostly building each from bare
 * nodes instead of loading a template. A widget gets its child handles assigned by hand, is given
 * data and is then judged by its text, icons, sizes and reported amounts. Prices are also compared
 * with what GameDataCtrl takes from the record. The last tests follow a reward list into the
 * effects, the tips and the congratulation callback.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "data/Amounts.h"
#include "data/GameDataCtrl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BtnCoinDiamond.h"
#include "ui/ComBar.h"
#include "ui/ComChoose.h"
#include "ui/ComStars.h"
#include "ui/EffectsAni.h"
#include "ui/PropWidgets.h"
#include "ui/RewardAmounts.h"
#include "ui/RewardShowAni.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

namespace {

using Costs = std::vector<Config::IdNum_Double>;

class Widgets : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(ui.bootClear()); }

    // The size matters where a widget fits its text to the space it has; the Text component is
    // what textOf reads later.
    engine::Node& labelled(engine::Node& parent, const std::string& name, engine::Vec2 size = {100, 40}) {
        engine::Node& n = parent.createChild(name);
        n.setSize(size);
        n.addComponent<engine::Text>();
        return n;
    }
    engine::Node& pictured(engine::Node& parent, const std::string& name) {
        engine::Node& n = parent.createChild(name);
        n.addComponent<engine::Image>();
        return n;
    }
    /// A cost button as the templates build it: coin icon, diamond icon, text.
    BtnCoinDiamond& costButton() {
        engine::Node& b = ui.scene->root().createChild("costButton");
        b.setSize({240, 88});
        auto& w = b.addComponent<BtnCoinDiamond>();
        w.coinIcon = pictured(b, "coin").handle();
        w.diamondIcon = pictured(b, "diamond").handle();
        w.txt = labelled(b, "txt", {160, 60}).handle();
        return w;
    }
    static std::string textOf(const engine::WeakRef<engine::Node>& n) {
        return n.get()->getComponent<engine::Text>()->text();
    }

    UiHarness ui;
};

TEST_F(Widgets, ACostButtonShowsThePriceATapPays) {
    // One price list with the text and the icon it must give; `scale` multiplies the amount before
    // it is shown.
    struct Case {
        Costs costs;
        double scale;
        bool islandForm;
        int prop;  // 0: left unchanged
        const char* text;
    };
    // Amounts are cut down, not rounded: 10.6 shows x10, and 101 at scale 0.5 is 50.5 and shows
    // x50. With both coin and diamonds in the list, coin is shown. The island form shows coin
    // only, so a list of 30 diamonds gives x0. When both amounts are 0, no prop is chosen and the
    // text stays empty.
    const Case cases[] = {
        {{{1, 120}}, 1, false, 1, "x120"}, {{{2, 30}}, 1, false, 2, "x30"},
        {{{2, 30}}, 1, true, 1, "x0"},     {{{1, 100}, {2, 5}}, 1, false, 1, "x100"},
        {{{1, 10.6}}, 1, false, 1, "x10"}, {{{1, 101}}, 0.5, false, 1, "x50"},
        {{{2, 7.9}}, 1, false, 2, "x7"},   {{{1, 0}, {2, 0}}, 1, false, 0, ""},
    };
    for (const Case& c : cases) {
        BtnCoinDiamond& button = costButton();
        if (c.islandForm)
            button.showIslandData(c.costs, c.scale);
        else
            button.showData(c.costs, c.scale);
        EXPECT_EQ(button.shownProp(), c.prop) << c.text;
        EXPECT_EQ(textOf(button.txt), c.text);
        // With no prop chosen the icons are left as they were, so there is no expected state to
        // check.
        if (c.prop) {
            EXPECT_EQ(button.coinIcon->activeSelf(), c.prop == 1) << c.text;
            EXPECT_EQ(button.diamondIcon->activeSelf(), c.prop == 2) << c.text;
        }
        // The island form is left out because it ignores diamonds in the list, so its figure need
        // not match what payCost takes.
        if (c.prop && !c.islandForm) {
            // What is shown is what is paid.
            Data::gameData.coin = 1e6;
            // Both balances are refilled for each case and are larger than any price in the table,
            // so the difference afterwards is exactly the amount paid.
            Data::gameData.diamond = 1000;
            GameDataCtrl::payCost(c.costs, c.scale);
            const double paid = c.prop == 1 ? 1e6 - Data::gameData.coin : 1000 - Data::gameData.diamond;
            EXPECT_DOUBLE_EQ(paid, button.shownAmount()) << c.text;
        }
        // Each case builds its own button, so no icon state or text from an earlier price can
        // carry over.
        button.node().destroy();
    }
}

TEST_F(Widgets, ALongPriceShrinksToStayInsideItsButton) {
    BtnCoinDiamond& button = costButton();
    auto* text = button.txt->getComponent<engine::Text>();
    // Set before the first showData, so that 36 is the full size the button shrinks from and later
    // returns to.
    text->setFontSize(36);
    button.showData({{1, 123456789012345.0}}, 1);
    // The text may use the button's width less the icon and a margin of 16; the check below allows
    // one unit more.
    const float room = button.node().size().x - button.coinIcon->size().x - 16;
    EXPECT_LT(text->fontSize(), 36.f);
    EXPECT_LE(text->preferredSize().x, room + 1) << textOf(button.txt);
    // Fitting has to start from the original size each time; starting from the shrunken one would
    // leave the short price small.
    button.showData({{1, 5}}, 1);
    EXPECT_FLOAT_EQ(text->fontSize(), 36.f) << "a short price gets its size back";
}

TEST_F(Widgets, PropWidgetsPickCoinThenDiamondsThenTheFirstEntry) {
    struct Case {
        Costs list;
        int shown;
    };
    // The position in the list does not matter for coin and diamonds: coin wins even as the last
    // entry. An amount of 0 does not count, so {1, 0} gives way to the diamonds. With neither
    // present, the first entry is taken.
    const Case cases[] = {
        {{{11, 3}, {2, 5}, {1, 9}}, 1},
        {{{11, 3}, {2, 5}}, 2},
        {{{11, 3}, {12, 1}}, 11},
        {{{1, 0}, {2, 4}}, 2},
    };
    for (const Case& c : cases) {
        const auto* item = shownPropOf(c.list);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->id, c.shown);
    }
    EXPECT_FALSE(shownPropOf({}));
}

TEST_F(Widgets, APropCounterScalesOnlyPositiveCoinByTheLevelRate) {
    engine::Node& n = ui.scene->root().createChild("propNum");
    auto& w = n.addComponent<ComPropNum>();
    w.icon = pictured(n, "icon").handle();
    w.txt = labelled(n, "txt").handle();
    // The rate comes from the current level rather than a fixed number, so the test holds for
    // whatever the table says. A rate of 1.5 would turn 11 into 16.5, which rounds half to even
    // and gives 16.
    const double rate = RewardAmounts::levelFactor(RewardAmounts::Rate::OfflineRate);
    w.showData({1, 11}, true);
    EXPECT_DOUBLE_EQ(w.shownAmount(), Amounts::roundHalfEven(11 * rate));
    // The flag asks for scaling, but diamonds keep their amount; in the third call coin keeps its
    // amount too, because the flag is off.
    w.showData({2, 11}, true);
    EXPECT_DOUBLE_EQ(w.shownAmount(), 11);
    w.showData({1, 11}, false);
    EXPECT_DOUBLE_EQ(w.shownAmount(), 11);
    EXPECT_EQ(w.icon->getComponent<engine::Image>()->sprite(), "propIcon/1");
}

TEST_F(Widgets, StarsBarAndToggle) {
    engine::Node& starsNode = ui.scene->root().createChild("stars");
    // Each slot carries its own "on" child, and the star count switches these children while the
    // slots themselves stay.
    for (int i = 0; i < 4; ++i) starsNode.createChild("slot" + std::to_string(i)).createChild("on");
    auto& stars = starsNode.addComponent<ComStars>();
    stars.setStar(2);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(starsNode.child(i)->child(0)->activeSelf(), i < 2) << i;

    engine::Node& barNode = ui.scene->root().createChild("bar");
    barNode.setSize({400, 30});
    auto& bar = barNode.addComponent<ComBar>();
    bar.fill = barNode.createChild("fill").handle();
    struct BarCase {
        float value, minimum, width;
    };
    // On a bar 400 wide, 0.5 fills 200, 1.7 is held at 400 and -1 at 0. A progress of 0.01 is
    // raised to the minimum of 0.1 and fills 40.
    for (const BarCase& c :
         {BarCase{0.5f, 0, 200}, BarCase{1.7f, 0, 400}, BarCase{-1, 0, 0}, BarCase{0.01f, 0.1f, 40}}) {
        bar.minProgress = c.minimum;
        bar.setProgress(c.value);
        EXPECT_FLOAT_EQ(bar.fill->size().x, c.width) << c.value;
    }

    engine::Node& toggleNode = ui.scene->root().createChild("toggle");
    auto& toggle = toggleNode.addComponent<ComChoose>();
    toggle.on = toggleNode.createChild("on").handle();
    toggle.off = toggleNode.createChild("off").handle();
    std::vector<bool> told;
    toggle.onChooseChange([&](bool on) { told.push_back(on); });
    // Setting the state from code does not call the listener; only the two clicks do, first with
    // false, then with true. The toggle therefore ends as it began, switched on.
    toggle.setIsChoose(true);
    toggle.onClick();
    toggle.onClick();
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle.on->activeSelf());
    EXPECT_FALSE(toggle.off->activeSelf());
}

TEST_F(Widgets, ARewardListWithCoinTwicePlaysTheCoinBurstOnce) {
    auto* fx = EffectsAni::instance();
    ASSERT_TRUE(fx);
    // Coin appears twice, which must give two tips but one burst. The counts are read before any
    // frame is stepped, so no tip has left the queue yet.
    RewardShowAni::showAni({{1, 10}, {1, 20}, {2, 3}}, false);
    EXPECT_EQ(fx->playing(), 2) << "one coin burst, one diamond burst";
    EXPECT_EQ(Tips::instance()->waitingCount(), 4u) << "the title, then one icon tip per reward";
    ui.step(60);
    EXPECT_EQ(fx->playing(), 0) << "bursts go back to their pool";
}

TEST_F(Widgets, HeroesAndFragmentsGetTheCongratulationPanel) {
    const Config::Hero& hero = Config::data->Hero.front();
    std::vector<RewardShowAni::Congratulation> shown;
    // Records each request in place of a real panel, so the content and the order of the
    // congratulations can be checked.
    RewardShowAni::openCongratulation = [&](const RewardShowAni::Congratulation& c) { shown.push_back(c); };
    RewardShowAni::showAni({{hero.id, 1}, {hero.fragment, 3}}, true, false);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].heroIcon, hero.heroIcon);
    EXPECT_TRUE(shown[0].boxImage.empty());
    EXPECT_NE(shown[0].text.find(ui::text(hero.name)), std::string::npos) << shown[0].text;
    EXPECT_TRUE(shown[0].text.ends_with("x1"));
    // A fragment is shown as a box picture made from its id, at a scale of 0.8, and its text ends
    // in the amount with a plus sign; a hero uses its own icon and leaves the box picture empty.
    EXPECT_EQ(shown[1].boxImage, "propIcon/" + std::to_string(hero.fragment));
    EXPECT_FLOAT_EQ(shown[1].boxScale, 0.8f);
    EXPECT_TRUE(shown[1].text.ends_with(" +3")) << shown[1].text;
    EXPECT_EQ(Tips::instance()->waitingCount(), 0u);
}

}  // namespace
