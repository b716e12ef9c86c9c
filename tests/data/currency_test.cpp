/*
 * Checks how coin, diamonds, hero fragments, experience and boat upgrades are granted and spent,
 * and how the user's daily counters are saved. The tests call the controllers, which change the
 * shared Data records, fire a change event and save. They then look at the values, the events
 * received, the save counter and the number of uploads. Rewards and costs are pairs of an id and
 * an amount, and the id selects both the kind of currency and its rounding rule.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DataTestFixture.h"
#include "data/Amounts.h"
#include "data/GameDataCtrl.h"
#include "data/UserDataCtrl.h"
#include "framework/Events.h"

namespace {

using Currency = DataTest;
using IdNum = Config::IdNum;
using IdNum_Double = Config::IdNum_Double;

// Three roundings are kept apart: granted coin goes to the nearest whole number with halves to
// even, paid coin goes down, and other counts drop their fraction.
TEST(Amounts, RoundingRulesOfPayingAndGranting) {
    struct Case {
        double amount, scale, rate;
        double coinGranted, coinPaid;
        int whole;
    };
    // The rows sit on the edges of the rules. 7 x 0.5 = 3.5 grants 4 but charges 3, while 2.5
    // grants 2 because 2 is the even neighbour. Only a negative amount separates the last two
    // rules: -2.5 goes down to -3 as paid coin but is cut to -2 as a count.
    const Case cases[] = {
        {2.5, 1, 1, 2, 2, 2},     {3.5, 1, 1, 4, 3, 3},    {10, 1, 1.5, 15, 10, 10},
        {7, 0.5, 1, 4, 3, 3},     {0.5, 1, 1, 0, 0, 0},    {1.5, 1, 1, 2, 1, 1},
        {2.4999, 1, 1, 2, 2, 2},  {2.5001, 1, 1, 3, 2, 2}, {99.9, 1, 1, 100, 99, 99},
        {-2.5, 1, 1, -2, -3, -2}, {5, 2, 1, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " x " << c.scale << " x " << c.rate);
        EXPECT_EQ(Amounts::coinGranted(c.amount, c.scale, c.rate), c.coinGranted);
        EXPECT_EQ(Amounts::coinPaid(c.amount, c.scale), c.coinPaid);
        EXPECT_EQ(Amounts::wholeCount(c.amount, c.scale), c.whole);
    }
    // Converting a double that does not fit an int is undefined in C++, so a huge product is held
    // at the largest int and NaN becomes 0.
    EXPECT_EQ(Amounts::wholeCount(1e12, 1), 2147483647);
    EXPECT_EQ(Amounts::wholeCount(NAN, 1), 0);
}

TEST_F(Currency, AddAndUseCoinFireTheSignedChangeAndSaveLocally) {
    std::vector<double> changes;
    auto connection = Events::Changed_coin.connect([&](double num) { changes.push_back(num); });
    GameDataCtrl::addCoin(120);
    // Half a coin short is refused outright: no partial payment, no event and no save, which is
    // why just two changes are recorded below.
    EXPECT_FALSE(GameDataCtrl::useCoin(120.5));
    EXPECT_EQ(Data::gameData.coin, 120);
    EXPECT_TRUE(GameDataCtrl::useCoin(120));
    EXPECT_EQ(Data::gameData.coin, 0);
    EXPECT_EQ(changes, (std::vector<double>{120, -120}));
    EXPECT_EQ(Data::gameData.v, 2) << "two changed saves; the refusal saved nothing";
    EXPECT_EQ(uploadCount("game"), 0u);
}

// Taking 25 from 10 stops at 0. Infinity and NaN must leave the balance alone, because once stored
// they would spoil every later sum.
TEST_F(Currency, CoinNeverGoesBelowZeroNorTakesANonFiniteAmount) {
    GameDataCtrl::addCoin(10);
    GameDataCtrl::addCoin(-25);
    EXPECT_EQ(Data::gameData.coin, 0);
    GameDataCtrl::addCoin(INFINITY);
    GameDataCtrl::addCoin(NAN);
    EXPECT_EQ(Data::gameData.coin, 0);
    // NaN compares false with everything, so a bare check for too little coin would let it
    // through.
    EXPECT_FALSE(GameDataCtrl::useCoin(NAN));
}

TEST_F(Currency, UseDiamondRefusesAShortfallAndCountsTodaysSpending) {
    std::vector<int> changes;
    auto connection = Events::Changed_diamond.connect([&](int num) { changes.push_back(num); });
    GameDataCtrl::addDiamond(10);
    EXPECT_FALSE(GameDataCtrl::useDiamond(11));
    EXPECT_TRUE(GameDataCtrl::useDiamond(4));
    EXPECT_TRUE(GameDataCtrl::useDiamond(6));
    EXPECT_EQ(Data::gameData.diamond, 0);
    // Daily spending counts diamonds actually spent, 4 + 6 = 10; the refused 11 adds nothing.
    EXPECT_EQ(Data::userData.dayUseDiamond, 10);
    EXPECT_EQ(changes, (std::vector<int>{10, -4, -6}));
}

TEST_F(Currency, FragmentsStackByPropIdAndNeverGoNegative) {
    int fired = 0;
    auto connection = Events::Changed_heroFragment.connect([&] { ++fired; });
    GameDataCtrl::addFragment(101, 4);
    GameDataCtrl::addFragment(101, 3);
    GameDataCtrl::addFragmentWithHeroId(12, 2);
    EXPECT_EQ(Data::getFragmentNum(101), 7);
    EXPECT_EQ(Data::getFragmentNumByHeroId(12), 2);
    EXPECT_FALSE(GameDataCtrl::useFragment(101, 8));
    // Refused although the amount is 0, because no stack with this id exists. An existing stack
    // and a missing one are different cases here.
    EXPECT_FALSE(GameDataCtrl::useFragment(999, 0));
    EXPECT_TRUE(GameDataCtrl::useFragment(101, 7));
    ASSERT_EQ(Data::gameData.heroFragmentList.size(), 2u) << "an emptied stack stays";
    EXPECT_EQ(Data::gameData.heroFragmentList[0].num, 0);
    GameDataCtrl::addFragment(102, -5);
    EXPECT_EQ(Data::getFragmentNum(102), 0);
    // Three additions, one successful use and the clamped addition to 102 make five; the two
    // refusals fire nothing.
    EXPECT_EQ(fired, 5);
}

TEST_F(Currency, RewardsFollowTheRoundingRuleOfTheirKind) {
    struct Case {
        std::vector<IdNum_Double> rewards;
        double scale;
        bool coinScale;
        double coin;
        int diamond, fragment, active;
    };
    // Each amount is multiplied by the scale first and rounded afterwards. 7 diamonds at 0.5 make
    // 3.5 and give 3, and 2.5 activity points at scale 2 give 5, whereas rounding first would give
    // 4.
    const Case cases[] = {
        {{{1, 2.5}}, 1, false, 2, 0, 0, 0},
        {{{1, 3.5}}, 1, false, 4, 0, 0, 0},
        {{{1, 10}}, 1, true, 15, 0, 0, 0},   // level 1 rate 1.5
        {{{1, 3}}, 0.5, false, 2, 0, 0, 0},  // 1.5 -> 2
        {{{2, 7}}, 0.5, false, 0, 3, 0, 0},
        {{{101, 7.9}}, 1, false, 0, 0, 7, 0},
        {{{401, 2.5}}, 2, false, 0, 0, 0, 5},
        {{{301, 1}, {1, 1}}, 1, false, 1, 0, 0, 0},  // a skin prop is not granted here
    };
    for (const Case& c : cases) {
        // Starts each row from empty records, otherwise the totals would add up from row to row.
        Data::reset();
        GameDataCtrl::addReward(c.rewards, c.scale, c.coinScale);
        EXPECT_EQ(Data::gameData.coin, c.coin);
        EXPECT_EQ(Data::gameData.diamond, c.diamond);
        EXPECT_EQ(Data::getFragmentNum(101), c.fragment);
        EXPECT_EQ(Data::taskData.dayActive, c.active);
        EXPECT_TRUE(Data::gameData.skinList.empty());
    }
}

// The level's rate applies only when the last argument is true. 10.25 x 2.0 is exactly 20.5, a
// true half, and the second reward adds a plain 10 at the same level.
TEST_F(Currency, CoinScaledRewardsUseTheCurrentLevelsRate) {
    Data::gameData.level = 2;  // rate 2.0
    GameDataCtrl::addReward(IdNum_Double{1, 10.25}, 1, true);
    EXPECT_EQ(Data::gameData.coin, 20) << "20.5 rounds to even";
    GameDataCtrl::addReward(IdNum{1, 10}, 1, false);
    EXPECT_EQ(Data::gameData.coin, 30);
}

TEST_F(Currency, AHeroRewardGainsTheHeroOnceAndThenFragments) {
    // The amount 3 does not repeat the gain: one hero is added and no fragments. The 5 fragments
    // checked below come from the second reward, which finds the hero already owned.
    GameDataCtrl::addReward(std::vector<IdNum_Double>{{11, 3}}, 1, false);
    ASSERT_NE(Data::getHeroDataWithHeroId(11), nullptr);
    GameDataCtrl::addReward(std::vector<IdNum_Double>{{11, 1}}, 1, false);
    EXPECT_EQ(Data::gameData.heroList.size(), 1u);
    EXPECT_EQ(Data::getFragmentNumByHeroId(11), 5);
}

// Checking and charging treat fractions differently: 7 x 0.5 = 3.5 coins must be owned, yet only 3
// are taken. A balance of 3.5 therefore passes and ends at 0.5.
TEST_F(Currency, PayingRoundsCoinDownAndComparesTheUnroundedProduct) {
    Data::gameData.coin = 3.4;
    EXPECT_FALSE(Data::isCostsEnough(IdNum_Double{1, 7}, 0.5)) << "3.5 is compared, not 3";
    Data::gameData.coin = 3.5;
    EXPECT_TRUE(Data::isCostsEnough(IdNum_Double{1, 7}, 0.5));
    GameDataCtrl::payCost(IdNum_Double{1, 7}, 0.5);
    EXPECT_EQ(Data::gameData.coin, 0.5);

    Data::gameData.diamond = 10;
    GameDataCtrl::addFragment(101, 10);
    // Both products lose their fraction: 3.5 diamonds cost 3 and 2.5 fragments cost 2.
    GameDataCtrl::payCost(std::vector<IdNum>{{2, 7}, {101, 5}}, 0.5);
    EXPECT_EQ(Data::gameData.diamond, 7);
    EXPECT_EQ(Data::getFragmentNum(101), 8);
}

// The diamond pair is refused for lack of funds, but the coin pair after it is still charged. A
// caller that wants all or nothing has to check the costs before paying.
TEST_F(Currency, PayCostSpendsEachPairOnItsOwnAndUndoesNothing) {
    Data::gameData.coin = 100;
    Data::gameData.diamond = 1;
    GameDataCtrl::payCost(std::vector<IdNum_Double>{{2, 5}, {1, 40}, {301, 1}}, 1);
    EXPECT_EQ(Data::gameData.diamond, 1);
    EXPECT_EQ(Data::gameData.coin, 60);
}

TEST_F(Currency, CostChecksCoverEveryKindAndReportTheFirstShortfall) {
    Data::gameData.coin = 50;
    Data::gameData.diamond = 3;
    GameDataCtrl::addFragment(101, 4);
    EXPECT_TRUE(Data::isCostsEnough(std::vector<IdNum_Double>{}, 1));
    EXPECT_TRUE(Data::isCostsEnough(std::vector<IdNum_Double>{{1, 50}, {2, 3}, {101, 4}}, 1));
    EXPECT_TRUE(Data::isCostsEnough(std::vector<IdNum_Double>{{301, 99}, {401, 99}, {11, 9}}, 1))
        << "skins, activity and heroes count as covered";
    EXPECT_FALSE(Data::isCostsEnough(std::vector<IdNum>{{101, 5}}, 1));
    // The scale is part of the comparison: 20 x 2.6 = 52, just above the 50 coins owned.
    EXPECT_FALSE(Data::isCostsEnough(std::vector<IdNum_Double>{{1, 20}}, 2.6));

    // The result is the missing amount, not a position in the list: 5 diamonds needed less 3 owned
    // gives 2. The larger coin shortfall after it is not reached.
    EXPECT_EQ(Data::isCostsEnoughNum(std::vector<IdNum_Double>{{1, 10}, {2, 5}, {1, 80}}, 1), 2)
        << "the first uncovered pair only";
    EXPECT_EQ(Data::isCostsEnoughNum(std::vector<IdNum_Double>{{1, 80}, {2, 5}}, 1), 30);
    EXPECT_EQ(Data::isCostsEnoughNum(std::vector<IdNum_Double>{{1, 10}}, 1), 0);
    // 6 x 1.5 = 9 fragments needed and 4 owned leave 5 missing.
    EXPECT_EQ(Data::isCostsEnoughNum(IdNum{101, 6}, 1.5), 5);
}

TEST_F(Currency, ExperienceAndLevel) {
    std::vector<std::string> fired;
    auto exp = Events::Changed_exp.connect([&] { fired.push_back("exp"); });
    auto level = Events::Changed_level.connect([&] { fired.push_back("level"); });
    GameDataCtrl::addExp(7);
    EXPECT_EQ(uploadCount("game"), 0u);
    GameDataCtrl::addUserLevel(1);
    EXPECT_EQ(Data::gameData.exp, 0);
    EXPECT_EQ(Data::gameData.level, 2);
    // Gaining a level resets experience, so that call fires the experience event first and the
    // level event second. The first entry comes from addExp.
    EXPECT_EQ(fired, (std::vector<std::string>{"exp", "exp", "level"}));
    EXPECT_EQ(uploadCount("game"), 1u);
}

TEST_F(Currency, BoatUpgradesSkinsIslandsAndBoats) {
    int speed = 0, men = 0, menSpeed = 0, skins = 0, current = 0, islands = 0, boats = 0;
    auto c1 = Events::Changed_boatSpeed.connect([&] { ++speed; });
    auto c2 = Events::Changed_boatmannum.connect([&] { ++men; });
    auto c3 = Events::Changed_boatmanSpeed.connect([&] { ++menSpeed; });
    auto c4 = Events::Changed_skinList.connect([&] { ++skins; });
    auto c5 = Events::Changed_currentSkin.connect([&] { ++current; });
    auto c6 = Events::Changed_islandList.connect([&] { ++islands; });
    auto c7 = Events::Changed_boatNum.connect([&] { ++boats; });

    GameDataCtrl::addBoatSpeedLv(1);
    EXPECT_EQ(Data::gameData.boatSpeedLv, 2);
    // The running speed is refreshed by the upgrade itself, with no separate recalculation by the
    // caller.
    EXPECT_EQ(Data::runTimeData.boatMoveSpeed, 105.0f) << "level 2 adds 5 to the base 100";
    GameDataCtrl::addBoatmanNumLv(1);
    GameDataCtrl::addBoatmanSpeedLv(2);
    EXPECT_EQ(Data::gameData.boatmanNumLv, 2);
    EXPECT_EQ(Data::gameData.boatmanSpeedLv, 3);
    EXPECT_EQ(uploadCount("game"), 0u);

    EXPECT_TRUE(GameDataCtrl::addSkin(2));
    EXPECT_EQ(uploadCount("game"), 1u);
    const int v = Data::gameData.v;
    EXPECT_FALSE(GameDataCtrl::addSkin(2));
    EXPECT_EQ(Data::gameData.v, v) << "an owned skin saves nothing";
    GameDataCtrl::setCurrentSkin(2);
    EXPECT_EQ(Data::gameData.currentSkin, 2);

    EXPECT_TRUE(GameDataCtrl::openIsland(IslandData{2}));
    // Opening an owned island again must not overwrite it, so the offered 5 is ignored and the
    // tree level stays at 1.
    EXPECT_FALSE(GameDataCtrl::openIsland(IslandData{2, 5}));
    EXPECT_EQ(Data::getIslandData(2)->treeNumLv, 1);

    GameDataCtrl::addBoatNum(2);
    EXPECT_EQ(Data::gameData.boatNum, 3);
    EXPECT_EQ(uploadCount("game"), 2u);
    // One event per successful change: the refused skin and island fire nothing, and raising a
    // level by 2 still counts as one.
    EXPECT_EQ((std::vector<int>{speed, men, menSpeed, skins, current, islands, boats}),
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
}

// Every call here changes the record, so four calls make four uploads. The events count calls and
// not amounts, so adding 2 fires once.
TEST_F(Currency, UserControllerSavesWithUpload) {
    int ads = 0, levelUps = 0;
    auto c1 = Events::Changed_dayAdNum.connect([&] { ++ads; });
    auto c2 = Events::Changed_dayLevelUpCount.connect([&] { ++levelUps; });
    UserDataCtrl::SetUid("abc");
    UserDataCtrl::SetLoginDate("2024-01-01");
    UserDataCtrl::AddDayAdNum(1);
    UserDataCtrl::AddDayLevelUpCount(2);
    EXPECT_EQ(Data::userData.uid, "abc");
    EXPECT_EQ(Data::userData.loginDate, "2024-01-01");
    EXPECT_EQ(Data::userData.dayAdNum, 1);
    EXPECT_EQ(Data::userData.dayLevelUpCount, 2);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(uploadCount("user"), 4u);
}

}  // namespace
