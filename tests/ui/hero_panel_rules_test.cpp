/*
 * Checks the rules behind the hero panels without building a panel: a test writes heroes,
 * fragments and currency into the shared `Data::gameData`, calls a rule and compares the outcome,
 * the view or the data left behind. Hiring, activating and levelling are tried one unit short of
 * the price and again exactly at it. Within such a test the steps build on what the earlier ones
 * left, so their order matters, while the table cases replace the lists they depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelRulesFixture.h"
#include "data/GameDataCtrl.h"
#include "ui/hero/HeroPanelRules.h"

namespace {

using HeroButtons = PanelRulesTest;
using Kind = PanelOutcome::Kind;

// Fixture heroes: 11 (High, fragment 101; levels 1-3 cost 10, 20 + 50 coin, 30 fragments; sold for
// 100, 200 + 3 diamonds, 300) and 12 (Low, fragment 102; levels 1-2 cost 5 and 8).
TEST_F(HeroButtons, HeroOrderGroupsThenQualityThenId) {
    struct Case {
        const char* name;
        std::vector<HeroData> owned;
        std::vector<Fragment> fragments;
        std::vector<int> order;
    };
    // Expected ids come first to last. In the second case 5 fragments of 102 are exactly what
    // activating hero 12 costs, which lifts it above hero 11 despite the lower quality. In the
    // last two, hero 12 is free (-1) and goes ahead of hero 11, placed on island 1 or at the wharf
    // (0).
    const Case cases[] = {
        {"none owned: quality decides", {}, {}, {11, 12}},
        {"activatable first", {}, {{102, 5}}, {12, 11}},
        {"owned and placed before not owned", {{11, 1, 1}}, {}, {11, 12}},
        {"owned and free before owned and placed", {{11, 1, 1}, {12, 1, -1}}, {}, {12, 11}},
        {"the wharf counts as placed", {{11, 1, 0}, {12, 1, -1}}, {}, {12, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.heroList = c.owned;
        Data::gameData.heroFragmentList = c.fragments;
        EXPECT_EQ(HeroPanelRules::heroOrder(), c.order);
    }
}

TEST_F(HeroButtons, HiringSpendsDiamondsAndAHeroAlreadyOwnedBecomesFragments) {
    // One diamond short of the price of 150; the refusal must leave both the diamonds and the hero
    // list alone.
    Data::gameData.diamond = 149;
    EXPECT_EQ(HeroPanelRules::hire(services.random).kind, Kind::DiamondLess);
    EXPECT_EQ(Data::gameData.diamond, 149);
    EXPECT_TRUE(Data::gameData.heroList.empty());

    // With both heroes owned, the random draw cannot bring a new one, so the result is fragments
    // whichever hero comes up: 5 for hero 11, 3 for hero 12.
    Data::gameData.heroList = {{11}, {12}};
    Data::gameData.diamond = 150;
    const PanelOutcome outcome = HeroPanelRules::hire(services.random);
    ASSERT_EQ(outcome.kind, Kind::Done);
    EXPECT_EQ(Data::gameData.diamond, 0);
    EXPECT_EQ(Data::gameData.heroList.size(), 2u);
    EXPECT_EQ(Data::getFragmentNumByHeroId(outcome.heroId), outcome.heroId == 11 ? 5 : 3);
}

TEST_F(HeroButtons, ActivatingLevellingAndTheirShortfalls) {
    // Activation costs 10 fragments. With 9 it is refused for want of fragments, and the one added
    // below makes it pass and uses up all ten.
    Data::gameData.heroFragmentList = {{101, 9}};
    EXPECT_EQ(HeroPanelRules::activate(11).kind, Kind::FragmentsLess);
    GameDataCtrl::addFragment(101, 1);
    const PanelOutcome activated = HeroPanelRules::activate(11);
    EXPECT_EQ(activated.kind, Kind::Done);
    EXPECT_EQ(activated.heroId, 11);
    ASSERT_NE(Data::getHeroDataWithHeroId(11), nullptr);
    EXPECT_EQ(Data::getFragmentNum(101), 0);
    EXPECT_EQ(HeroPanelRules::activate(11).kind, Kind::Refused) << "owned already";

    // The 20 fragments cover the step to level 2, so the one missing coin alone blocks it. The
    // failed try must not spend them, or the retry with 50 coin would fail.
    GameDataCtrl::addFragment(101, 20);
    Data::gameData.coin = 49;
    EXPECT_EQ(HeroPanelRules::levelUp(11).tip, "You can't afford this yet")
        << "fragments and coin both named";
    EXPECT_EQ(Data::getHeroDataWithHeroId(11)->level, 1);
    Data::gameData.coin = 50;
    EXPECT_EQ(HeroPanelRules::levelUp(11).kind, Kind::Done);
    EXPECT_EQ(Data::getHeroDataWithHeroId(11)->level, 2);
    EXPECT_EQ(Data::getFragmentNum(101), 0);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 0);
    // Written straight into the hero to skip paying for level 3. The 99 fragments then show that
    // the refusal comes from the level, and that it costs nothing.
    Data::getHeroDataWithHeroId(11)->level = 3;
    GameDataCtrl::addFragment(101, 99);
    EXPECT_EQ(HeroPanelRules::levelUp(11).kind, Kind::Refused) << "the top level";
    EXPECT_EQ(Data::getFragmentNum(101), 99);
}

TEST_F(HeroButtons, SellingGrantsTheRewardOfTheCurrentLevelOnce) {
    // A level 2 hero sells for 200 coin and 3 diamonds, two separate rewards. The factor 2 passed
    // to `sell` turns them into 400 and 6.
    Data::gameData.heroList = {{11, 2, 1}};
    EXPECT_EQ(HeroPanelRules::sellReward(11).size(), 2u);
    EXPECT_TRUE(HeroPanelRules::sell(11, 2));
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 400);
    EXPECT_EQ(Data::gameData.diamond, 6);
    EXPECT_EQ(Data::getHeroDataWithHeroId(11), nullptr);
    // The first sale removed the hero, and without an owned hero there is nothing to pay for, so a
    // repeated call returns false.
    EXPECT_FALSE(HeroPanelRules::sell(11, 2)) << "a late advert completion pays nothing";
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 400);
    EXPECT_TRUE(HeroPanelRules::sellReward(11).empty());
}

TEST_F(HeroButtons, PlacingMovesTheHeroAndFreesWhoeverStoodThere) {
    // Hero 12 moves from island 2 to island 1, where hero 11 stands. This is no swap: hero 11 ends
    // up nowhere and island 2 stays empty.
    Data::gameData.heroList = {{11, 1, 1}, {12, 1, 2}};
    EXPECT_TRUE(HeroPanelRules::place(12, 1));
    EXPECT_EQ(Data::getHeroDataWithHeroId(11)->islandId, HeroData::kNowhere);
    EXPECT_EQ(Data::getHeroDataWithHeroId(12)->islandId, 1);
    EXPECT_EQ(Data::getHeroDataWithIslandId(2), nullptr) << "its old island is empty";
    EXPECT_TRUE(HeroPanelRules::place(11, HeroData::kWharf));
    // The wharf is looked up like an island, under id 0.
    EXPECT_EQ(Data::getHeroDataWithIslandId(0)->id, 11);
    // Takes the island's id, not the hero's: it frees hero 12, who stands on island 1.
    HeroPanelRules::recall(1);
    EXPECT_EQ(Data::getHeroDataWithHeroId(12)->islandId, HeroData::kNowhere);
    Data::gameData.heroList = {};
    EXPECT_FALSE(HeroPanelRules::place(11, 1)) << "not owned";
}

TEST_F(HeroButtons, LevelPanelButtonAndTexts) {
    struct Case {
        const char* name;
        std::vector<HeroData> owned;
        std::vector<Fragment> fragments;
        double coin;
        HeroLevelView::Button button;
        std::string levelText;
        std::string costText;
    };
    // The cost text reads owned/needed fragments. For a hero not owned the need is the activation
    // cost of 10, at level 1 it is the 20 for level 2, and at the top level the text is empty.
    const Case cases[] = {
        {"not owned, short", {}, {{101, 3}}, 0, HeroLevelView::Button::ActivateShort, "Lv.1", "3/10"},
        {"not owned, activatable", {}, {{101, 10}}, 0, HeroLevelView::Button::Activate, "Lv.1", "10/10"},
        {"owned, can level up",
         {{11}},
         {{101, 20}},
         50,
         HeroLevelView::Button::LevelUp,
         "Lv.1 → Lv.2",
         "20/20"},
        {"owned, fragments short",
         {{11}},
         {{101, 5}},
         50,
         HeroLevelView::Button::LevelUpShort,
         "Lv.1 → Lv.2",
         "5/20"},
        {"owned, top level", {{11, 3}}, {{101, 99}}, 50, HeroLevelView::Button::Max, "Lv.3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.heroList = c.owned;
        Data::gameData.heroFragmentList = c.fragments;
        Data::gameData.coin = c.coin;
        const HeroLevelView view = HeroPanelRules::levelView(11);
        EXPECT_EQ(view.button, c.button);
        EXPECT_EQ(view.max, c.button == HeroLevelView::Button::Max);
        EXPECT_EQ(view.levelText, c.levelText);
        EXPECT_EQ(view.costText, c.costText);
        EXPECT_EQ(view.buffTexts.size(), 2u) << "two of its three buffs are shown";
        EXPECT_EQ(view.fragmentIcon, 101);
    }
}

TEST_F(HeroButtons, DisplayNameAndHints) {
    EXPECT_EQ(HeroPanelRules::displayName(11), "[Legend] Captain Bramble");
    EXPECT_EQ(HeroPanelRules::displayName(12), "[Common] Lady Blossom");
    Config::Language::use("zh");
    EXPECT_EQ(HeroPanelRules::displayName(11), "【传说】布兰布尔船长");
    // Set back because the language outlives this call and other expectations compare English
    // texts.
    Config::Language::use("en");
    Data::gameData.heroList = {{11}};
    Data::gameData.heroFragmentList = {{101, 20}};
    Data::gameData.coin = 50;
    // Hero, fragments and coin are the same in both calls; listing id 11 in the second argument is
    // what silences the hint.
    EXPECT_TRUE(HeroPanelRules::showsLevelUpHint(*Data::getHeroDataWithHeroId(11), {}));
    EXPECT_FALSE(HeroPanelRules::showsLevelUpHint(*Data::getHeroDataWithHeroId(11), {11}))
        << "already followed";
    // Hero 12 is neither owned nor has fragments, so the progress counts towards its activation
    // cost of 5.
    EXPECT_EQ(HeroPanelRules::fragmentProgress(12), "0/5");
}

}  // namespace
