/*
 * Checks gaining, placing, levelling and removing heroes, and the bonus values read from hero
 * levels and owned boat skins. The controller tests change the hero list in the shared game record
 * through HeroDataCtrl, then check the list, the events fired and the uploads. The bonus tests set
 * skins and heroes directly and read the results through BuffData. A hero's islandId links the two
 * halves: -1 means placed nowhere, 0 is the wharf and higher values are islands, and the wharf
 * hero also speeds up the boatmen.
 */
#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "data/BuffData.h"
#include "data/GameDataCtrl.h"
#include "data/HeroDataCtrl.h"
#include "framework/Events.h"

namespace {

using Heroes = DataTest;

// Counts events from the moment it is created, so tests build it after their setup to leave setup
// events out. The handlers hold this object's address, so it must stay where it was built and not
// be copied. The counters are declared before the connections so that they are initialised first.
struct EventCounts {
    int num = 0, fragment = 0, island = 0, level = 0;
    EventConnection c1 = Events::Changed_heroNum.connect([this] { ++num; });
    EventConnection c2 = Events::Changed_heroFragment.connect([this] { ++fragment; });
    EventConnection c3 = Events::Changed_heroIsland.connect([this] { ++island; });
    EventConnection c4 = Events::Changed_heroLevel.connect([this] { ++level; });
};

TEST_F(Heroes, GainingANewHeroAddsItAtLevelOnePlacedNowhere) {
    EventCounts events;
    EXPECT_TRUE(HeroDataCtrl::addHero(11));
    ASSERT_EQ(Data::gameData.heroList.size(), 1u);
    EXPECT_EQ(Data::gameData.heroList[0], (HeroData{11, 1, -1}));
    EXPECT_EQ(events.num, 1);
    EXPECT_EQ(uploadCount("game"), 1u);
}

// A duplicate gives 5 fragments and no second list entry. The single upload was made when the hero
// was first gained.
TEST_F(Heroes, GainingAnOwnedHeroGivesFragmentsOnly) {
    HeroDataCtrl::addHero(11);
    EventCounts events;
    EXPECT_FALSE(HeroDataCtrl::addHero(11));
    EXPECT_EQ(Data::gameData.heroList.size(), 1u);
    EXPECT_EQ(Data::getFragmentNumByHeroId(11), 5);
    EXPECT_EQ(events.fragment, 1);
    EXPECT_EQ(events.num, 0);
    EXPECT_EQ(uploadCount("game"), 1u) << "fragments save locally";
}

TEST_F(Heroes, RemovingFreesThePlaceAndAlwaysFires) {
    HeroDataCtrl::addHero(11);
    HeroDataCtrl::sendHeroToIsland(Data::gameData.heroList[0], 1);
    EventCounts events;
    HeroDataCtrl::removeHero(11);
    // The hero is already gone, yet the event fires again, so listeners can't take it as proof
    // that the list changed.
    HeroDataCtrl::removeHero(11);
    EXPECT_TRUE(Data::gameData.heroList.empty());
    EXPECT_EQ(Data::getHeroDataWithIslandId(1), nullptr);
    EXPECT_EQ(events.num, 2);
}

TEST_F(Heroes, PlacingKeepsOneHeroPerPlace) {
    HeroDataCtrl::addHero(11);
    HeroDataCtrl::addHero(12);
    EventCounts events;
    HeroDataCtrl::sendHeroToIsland(*Data::getHeroDataWithHeroId(11), 1);
    // Hero 12 takes the place of hero 11, who goes back to -1 within the same call. That
    // displacement adds no event of its own.
    HeroDataCtrl::sendHeroToIsland(*Data::getHeroDataWithHeroId(12), 1);
    EXPECT_EQ(Data::getHeroDataWithHeroId(11)->islandId, -1);
    EXPECT_EQ(Data::getHeroDataWithIslandId(1)->id, 12);

    HeroDataCtrl::sendHeroToIsland(*Data::getHeroDataWithHeroId(12), 0);
    EXPECT_EQ(Data::getHeroDataWithIslandId(1), nullptr) << "moving to the wharf empties the island";
    EXPECT_EQ(Data::getHeroDataWithIslandId(0)->id, 12);

    // This form takes a place and frees whoever stands there; the one used below takes the hero.
    // Both leave the hero at -1.
    HeroDataCtrl::cancelSendHero(0);
    EXPECT_EQ(Data::getHeroDataWithIslandId(0), nullptr);
    HeroDataCtrl::sendHeroToIsland(*Data::getHeroDataWithHeroId(11), 2);
    HeroDataCtrl::cancelSendHero(*Data::getHeroDataWithHeroId(11));
    EXPECT_EQ(Data::getHeroDataWithHeroId(11)->islandId, -1);
    // Four placements and two cancellations, one event for each call.
    EXPECT_EQ(events.island, 6);
    EXPECT_EQ(uploadCount("game"), 2u) << "placing saves locally";
}

TEST_F(Heroes, AnOldSaveWithTwoHeroesOnOnePlaceIsMendedByTheNextPlacement) {
    // Written directly into the list, because placing through the controller could not produce two
    // heroes on one island.
    Data::gameData.heroList = {{11, 1, 1}, {12, 1, 1}};
    // Hero 12 already stands on island 1, but the call still has to clear the others from that
    // place and not stop early.
    HeroDataCtrl::sendHeroToIsland(Data::gameData.heroList[1], 1);
    EXPECT_EQ(Data::gameData.heroList[0].islandId, -1);
    EXPECT_EQ(Data::gameData.heroList[1].islandId, 1);
}

TEST_F(Heroes, ActivationAndLevellingFollowTheCostRowsAndTheMaximumLevel) {
    EXPECT_FALSE(Data::isHeroCanActive(11));
    GameDataCtrl::addFragment(101, 10);
    EXPECT_TRUE(Data::isHeroCanActive(11));
    EXPECT_FALSE(Data::isHeroCanActive(99));

    HeroDataCtrl::addHero(11);
    // A reference into the hero list, good only while no hero is added or removed. The level
    // change below is seen through it.
    HeroData& hero = Data::gameData.heroList[0];
    // More than enough fragments, so the refusal that follows can only be due to the missing coin.
    GameDataCtrl::addFragment(101, 100);
    EXPECT_FALSE(Data::isHeroCanLevelUp(hero)) << "level 2 also costs 50 coin";
    Data::gameData.coin = 50;
    EXPECT_TRUE(Data::isHeroCanLevelUp(hero));

    EventCounts events;
    HeroDataCtrl::addHeroLevel(hero, 2);
    // Both levels are added in one call, from 1 to 3, and the level event fires once.
    EXPECT_EQ(hero.level, 3);
    EXPECT_EQ(events.level, 1);
    EXPECT_FALSE(Data::isHeroCanLevelUp(hero)) << "the maximum level, whatever the fragments";
}

TEST_F(Heroes, HeroBuffValuesAtEachLevel) {
    struct Case {
        int heroId, level;
        int fruitNum;
        float fruitPrice, manSpeed, interval, sellValue, sellRate;
    };
    // For the interval, -1 means the hero has no such bonus, which differs from a real bonus of 0.
    // The other values simply use 0 for none. A level past the last row and an unknown hero id
    // give the same empty results.
    const Case cases[] = {
        {11, 1, 1, 0.25f, 0, 0, 0, 0},  // an interval buff of 0 is 0, not -1
        {11, 2, 2, 0.5f, 0, 2, 0, 0},        {11, 3, 3, 0.75f, 0, 3, 0, 0},  // 3.9 drops its fraction
        {11, 4, 0, 0, 0, -1, 0, 0},                                          // no rows above the last level
        {12, 1, 0, 0, 0.1f, -1, 0.5f, 0.1f}, {12, 2, 0, 0, 0.2f, -1, 0.6f, 0.2f},
        {0, 1, 0, 0, 0, -1, 0, 0},  // no hero
        {-1, 3, 0, 0, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.heroId << " level " << c.level);
        EXPECT_EQ(BuffData::getHeroBuffValue_FruitNum(c.heroId, c.level), c.fruitNum);
        EXPECT_FLOAT_EQ(BuffData::getHeroBuffValue_FruitPrice(c.heroId, c.level), c.fruitPrice);
        EXPECT_FLOAT_EQ(BuffData::getHeroBuffValue_ManSpeed(c.heroId, c.level), c.manSpeed);
        EXPECT_FLOAT_EQ(BuffData::getHeroBuffValue_IntervalAward(c.heroId, c.level), c.interval);
        EXPECT_FLOAT_EQ(BuffData::getHeroBuffValue_FruitGrowupSpeed(c.heroId, c.level), 0);
        const auto sell = BuffData::getHeroBuffValue_SellRatePriceScale(c.heroId, c.level);
        EXPECT_FLOAT_EQ(sell.value, c.sellValue);
        EXPECT_FLOAT_EQ(sell.rate, c.sellRate);
    }
}

TEST_F(Heroes, BoatBuffsSumEveryOwnedSkin) {
    struct Case {
        std::vector<int> skins;
        float speed, boatmanSpeed, box, cd, sellAward;
        int boatmen;
    };
    // For the sell award, -99 marks that no owned skin has one; skins 1 and 2 add up to 0.1 + 0.05
    // = 0.15. Boatmen are cut to whole numbers skin by skin, so 1 + 2 = 3, while cutting the sum
    // 4.4 would give 4.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, -99, 0},
        {{1}, 0.5f, 0, 0, 0, 0.1f, 0},
        {{1, 2}, 0.5f, 0.3f, 0, 0, 0.15f, 1},
        {{1, 2, 3}, 0.5f, 0.55f, 0.2f, 0.15f, 0.15f, 3},  // 1.9 and 2.5 each drop their fraction
        {{3}, 0, 0.25f, 0.2f, 0.15f, -99, 2},
        {{2, 2}, 0, 0.3f, 0, 0, 0.05f, 1},  // a skin listed twice counts once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skins " << c.skins.size());
        Data::gameData.skinList = c.skins;
        // The worn skin changes with the row, but the expected sums include the other owned skins
        // too, so wearing a skin is not what makes it count.
        Data::gameData.currentSkin = c.skins.empty() ? 1 : c.skins.back();
        EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_BoatSpeed(), c.speed);
        EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_BoatmanSpeed(), c.boatmanSpeed);
        EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_BoxPrice(), c.box);
        EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_BoatCd(), c.cd);
        EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_SellRateAward(), c.sellAward);
        EXPECT_EQ(BuffData::getBoatBuffValue_BoatmanNum(), c.boatmen);
    }
}

// Skin 2 gives 0.3 and hero 12 at level 2 gives 0.2, which is added only when that hero's place is
// 0, making 0.5.
TEST_F(Heroes, TheWharfHeroAddsItsManSpeedToTheBoatmen) {
    Data::gameData.skinList = {2};
    Data::gameData.heroList = {{12, 2, 1}};
    EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_BoatmanSpeed(), 0.3f) << "a hero on an island does not count";
    Data::gameData.heroList = {{12, 2, 0}};
    EXPECT_FLOAT_EQ(BuffData::getBoatBuffValue_BoatmanSpeed(), 0.5f);
}

}  // namespace
