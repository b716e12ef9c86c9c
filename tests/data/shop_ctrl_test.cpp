/*
 * Checks what the shop shows, charges and grants. freeBox derives its state from the numbers
 * passed in, while the opening and buying calls change the shared Data, so the tests compare each
 * returned reward with the balances, shards and heroes found afterwards. Tests that buy set the
 * diamonds first, which makes the remaining balance predictable. A refused purchase must leave the
 * balance as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SignShopFixture.h"
#include "data/ShopCtrl.h"

namespace {

using State = ShopCtrl::FreeBox::State;
using Result = ShopCtrl::Result;

class Shop : public SignShopTest {};

// Each case: a free box of three a day, the count taken today and the seconds of its cooldown
// still to wait, and what it shows.
struct FreeBoxCase {
    const char* name;
    int taken;
    // May carry a fraction or be negative. The seconds shown are rounded up and stop at zero: 0.25
    // shows as 1 and -30 as 0.
    double cooldownLeft;
    State state;
    int left;
    std::int64_t coolSeconds;
};

class FreeBoxes : public Shop, public ::testing::WithParamInterface<FreeBoxCase> {};

// The limit is judged before the cooldown: 3 of 3 taken with 600 seconds left gives DayLimit and
// no seconds to show. Below the limit, time left means CoolingDown. The count left never drops
// under zero, so 5 taken of 3 still shows 0.
TEST_P(FreeBoxes, LimitThenCooldownDecideTheState) {
    const FreeBoxCase& c = GetParam();
    const ShopCtrl::FreeBox box = ShopCtrl::freeBox(3, c.taken, c.cooldownLeft);
    EXPECT_EQ(box.state, c.state);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.limit, 3);
    EXPECT_EQ(box.coolSeconds, c.coolSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    States, FreeBoxes,
    ::testing::Values(FreeBoxCase{"NoneTakenToday", 0, 0, State::Ready, 3, 0},
                      FreeBoxCase{"JustTaken", 1, 600, State::CoolingDown, 2, 600},
                      // 1.999 s passed of 600: 598.001 s still to wait show as 599.
                      FreeBoxCase{"PartSecondsRoundUp", 1, 598.001, State::CoolingDown, 2, 599},
                      FreeBoxCase{"LastPartOfASecond", 1, 0.25, State::CoolingDown, 2, 1},
                      FreeBoxCase{"CooldownOver", 2, 0, State::Ready, 1, 0},
                      FreeBoxCase{"AnOverdueCooldownIsNeverNegative", 1, -30, State::Ready, 2, 0},
                      FreeBoxCase{"TheLimitWinsOverACooldownThatIsOver", 3, 0, State::DayLimit, 0, 0},
                      FreeBoxCase{"TheLimitWinsOverARunningCooldown", 3, 600, State::DayLimit, 0, 0},
                      FreeBoxCase{"MoreThanTheLimitShowsNoneLeft", 5, 0, State::DayLimit, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Shop, EachFreeDiamondBoxOfTheDayPaysTheNextEntryOfItsRow) {
    const double expected[] = {10, 15, 25, 25};  // the fourth (a row too short) pays the last entry
    // The balance is expected to start at zero and to run 10, 25, 50, 75. Comparing it after each
    // box catches a reward that is reported but not credited.
    int total = 0;
    for (int taken = 0; taken < 4; ++taken) {
        // The caller passes the number of boxes already taken, so 0 opens the first box of the
        // day.
        const auto got = ShopCtrl::openFreeDiamondBox(taken);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->id, 2);
        EXPECT_EQ(got->num, expected[taken]) << "box " << taken + 1;
        total += static_cast<int>(expected[taken]);
        EXPECT_EQ(Data::gameData.diamond, total);
    }
}

TEST_F(Shop, TheFreeHeroBoxGrantsOneEntryOfItsPool) {
    // Either entry may be drawn, so each round accepts both and compares with the shards and the
    // hero read just before it. Repeating the draw gives the case of a hero already owned a chance
    // to occur.
    for (int i = 0; i < 12; ++i) {
        const int shards = Data::getFragmentNum(101);
        const bool hadHero = Data::getHeroDataWithHeroId(11) != nullptr;
        const auto got = ShopCtrl::openFreeHeroBox();
        ASSERT_TRUE(got);
        if (got->id == 101) {
            EXPECT_EQ(got->num, 3);
            EXPECT_EQ(Data::getFragmentNum(101), shards + 3);
        } else {
            ASSERT_EQ(got->id, 11) << "only the pool's entries are drawn";
            // A hero owned already turns into its five shards.
            EXPECT_EQ(Data::getFragmentNum(101), shards + (hadHero ? 5 : 0));
            EXPECT_NE(Data::getHeroDataWithHeroId(11), nullptr);
        }
    }
}

// Each case: a diamond good, the diamonds held, and what follows.
struct BuyCase {
    const char* name;
    int diamonds;
    Result result;
    int diamondsAfter;
    std::size_t rewards;
};

class DiamondBoxes : public Shop, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(DiamondBoxes, APricePaidOnceGrantsTheDraws) {
    const BuyCase& c = GetParam();
    Data::gameData.diamond = c.diamonds;
    // The case's name picks the good: a name containing "Ten" buys the ten-draw box and any other
    // the single one. The names also become test names, so they must be unique and hold only
    // letters, digits or underscores.
    const bool ten = std::string(c.name).find("Ten") != std::string::npos;
    const ShopCtrl::Purchase bought = ten ? ShopCtrl::buyTenDrawBox() : ShopCtrl::buyDiamondHeroBox();
    EXPECT_EQ(bought.result, c.result);
    EXPECT_EQ(Data::gameData.diamond, c.diamondsAfter);
    ASSERT_EQ(bought.rewards.size(), c.rewards);
    int shards = 0;
    // Adds up the shard rewards alone. The sum can equal the holdings because the player starts
    // without shards of either kind; after a refused purchase both sides are 0.
    for (const auto& r : bought.rewards)
        if (r.id == 101 || r.id == 102) shards += static_cast<int>(r.num);
    EXPECT_EQ(Data::getFragmentNum(101) + Data::getFragmentNum(102), shards) << "each draw is granted";
}

// One draw costs 100 and ten cost 900, so 1000 leaves 100. The short cases are a single diamond
// below the price and must take nothing.
INSTANTIATE_TEST_SUITE_P(Goods, DiamondBoxes,
                         ::testing::Values(BuyCase{"OneDrawExactPrice", 100, Result::Done, 0, 1},
                                           BuyCase{"OneDrawShort", 99, Result::DiamondLess, 99, 0},
                                           BuyCase{"TenDrawWithChange", 1000, Result::Done, 100, 10},
                                           BuyCase{"TenDrawShort", 899, Result::DiamondLess, 899, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Shop, TheTenDrawsLastResultComesFromTheSecondPool) {
    Data::gameData.diamond = 900;
    const ShopCtrl::Purchase bought = ShopCtrl::buyTenDrawBox();
    ASSERT_EQ(bought.rewards.size(), 10u);
    // Entry 12 marks the second pool: it must not appear in draws 0 to 8 and must be draw 9.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NE(bought.rewards[i].id, 12) << "draw " << i;
    EXPECT_EQ(bought.rewards[9].id, 12);
    EXPECT_NE(Data::getHeroDataWithHeroId(12), nullptr);
    // The price paid also counts towards the diamonds used that day.
    EXPECT_EQ(Data::userData.dayUseDiamond, 900);
}

// Each case: a coin box at a level (Gold 1, 2, 3) and the coin it shows and grants.
struct CoinBoxCase {
    const char* name;
    std::size_t box;
    int level;
    double coin;
    int price;
};

class CoinBoxes : public Shop, public ::testing::WithParamInterface<CoinBoxCase> {};

TEST_P(CoinBoxes, CoinGrowsWithTheLevelAndIsWhatTheBoxShows) {
    const CoinBoxCase& c = GetParam();
    Data::gameData.level = c.level;
    // Enough for the dearest box in the cases, which costs 200. Coin starts at zero, so the
    // balance afterwards is the grant alone.
    Data::gameData.diamond = 500;
    Data::gameData.coin = 0;
    // The fraction is dropped after the multiplication: at level 3 the first box gives 1.5 x 3 =
    // 4.5 and shows 4, where dropping it earlier would give 3. The purchase must then credit that
    // same 4.
    EXPECT_EQ(ShopCtrl::coinBoxCoin(c.box), c.coin);
    const ShopCtrl::Purchase bought = ShopCtrl::buyCoinBox(c.box);
    ASSERT_EQ(bought.result, Result::Done);
    EXPECT_EQ(Data::gameData.coin, c.coin) << "no coin scaling";
    EXPECT_EQ(Data::gameData.diamond, 500 - c.price);
}

INSTANTIATE_TEST_SUITE_P(Levels, CoinBoxes,
                         ::testing::Values(
                             // 1.5 coin x Gold 1: the fraction is dropped both in the label and the grant.
                             CoinBoxCase{"FirstBoxLevel1", 0, 1, 1, 20},
                             CoinBoxCase{"FirstBoxLevel2", 0, 2, 3, 20},
                             CoinBoxCase{"FirstBoxLevel3", 0, 3, 4, 20},
                             CoinBoxCase{"SecondBoxLevel3", 1, 3, 15, 90},
                             CoinBoxCase{"ThirdBoxLevel2", 2, 2, 24, 200}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Shop, CoinBoxesAreTheGoldRowsInOrderAndAnUnknownOneSellsNothing) {
    const auto rows = ShopCtrl::coinBoxRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->id, 2001);
    EXPECT_EQ(rows[2]->id, 2003);
    Data::gameData.diamond = 10;
    EXPECT_EQ(ShopCtrl::buyCoinBox(0).result, Result::DiamondLess);
    // Boxes are numbered from 0, so 3 is one past the last row. The 10 diamonds would not pay for
    // any box either, so Unavailable shows that the box is looked up before the price is compared.
    EXPECT_EQ(ShopCtrl::buyCoinBox(3).result, Result::Unavailable);
    EXPECT_EQ(Data::gameData.diamond, 10);
    EXPECT_EQ(Data::gameData.coin, 0);
}

}  // namespace
