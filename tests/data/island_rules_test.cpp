/*
 * Checks the rules that decide how far an island and the boats can be raised, against the small
 * configuration of the DataTest fixture. The tests write the player's state straight into
 * Data::gameData and then question three groups of functions: the IslandDataCtrl calls that change
 * levels, the limit checks with their texts, and the checks of whether the next step can be paid.
 * Limits and price are separate questions, so a step that can be paid may still be held back by a
 * limit. An island counts as opened once its id is in gameData.islandList, which is why the island
 * tests put island 1 there.
 */
#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "data/IslandDataCtrl.h"
#include "data/IslandDataExt.h"
#include "framework/Events.h"

namespace {

using IslandRules = DataTest;

// Island 1 of the fixture: tree levels 1-3 (20, 30 coin), worker 1-2 (40), fruit price 1-3 (level 2
// needs tree 2, 15 coin; level 3 needs tree 3 and worker 2, 25 coin and 1 diamond), stall 1-2 (100 coin
// each; level 2 needs player level 2 and fruit price 2), stall stars up to 2 at cost rate 1.5.

TEST_F(IslandRules, LevelOperationsNeedAnOpenedIsland) {
    // The counters tell an announced change from a refused one: tree must stay 0 after the failed
    // call and reach 1 after the one that succeeds.
    int tree = 0, star = 0;
    auto c1 = Events::Changed_treeNumLv.connect([&] { ++tree; });
    auto c2 = Events::Changed_stallStar.connect([&] { ++star; });
    // With no island opened the call must leave no trace: it returns false, sends no event and
    // writes no game record.
    EXPECT_FALSE(IslandDataCtrl::AddTreeNumLv(1, 1));
    EXPECT_EQ(tree, 0);
    EXPECT_TRUE(stored("CacheKeys_GameData").empty());

    // Only the id is given, so tree, worker and fruit price start at level 1 and the stall at 0,
    // which means locked.
    Data::gameData.islandList = {{1}};
    EXPECT_TRUE(IslandDataCtrl::AddTreeNumLv(1, 1));
    EXPECT_TRUE(IslandDataCtrl::AddWorkerNumLv(1, 1));
    // The last argument is the number of levels to add, not the level to reach: fruit price goes
    // from 1 to 3 here. The call does not look at the limits, since fruit price 3 needs tree level
    // 3 and the tree is only at 2.
    EXPECT_TRUE(IslandDataCtrl::AddFruitPriceLv(1, 2));
    EXPECT_TRUE(IslandDataCtrl::AddStallLv(1, 2));
    EXPECT_EQ(Data::getIslandData(1)->stallLv, 2);
    EXPECT_EQ(uploadCount("game"), 0u);
    // A new star takes the stall from level 2 back to level 1. The plain level changes before it
    // caused no upload, so the count of 1 below belongs to this call alone.
    EXPECT_TRUE(IslandDataCtrl::AddStallStar(1, 1));
    EXPECT_EQ(Data::getIslandData(1)->stallLv, 1);
    EXPECT_EQ(Data::getIslandData(1)->stallStar, 1);
    EXPECT_EQ(uploadCount("game"), 1u) << "a stall reset saves with upload";
    // The order is id, tree, worker, fruit price, fruit price star, stall level, stall star.
    // Comparing the whole island also shows that the star touched nothing else.
    EXPECT_EQ((IslandData{1, 2, 2, 3, 0, 1, 1}), *Data::getIslandData(1));
    EXPECT_EQ(tree, 1);
    EXPECT_EQ(star, 1);
}

// The last argument is the level to reach, and that level's row names what it needs. Each
// requirement is first left unmet and then met: fruit price 2 fails at tree 1 and passes at tree
// 2, and stall 2 passes only with both fruit price 2 and player level 2.
TEST_F(IslandRules, PropertyLimitsNeedEveryLevelNamedByTheRow) {
    Data::gameData.islandList = {{1}};
    EXPECT_TRUE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::treeNum, 2));
    EXPECT_FALSE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::fruitPrice, 2));
    Data::getIslandData(1)->treeNumLv = 2;
    EXPECT_TRUE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::fruitPrice, 2));
    EXPECT_FALSE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::stall, 2));
    Data::getIslandData(1)->fruitPriceLv = 2;
    EXPECT_FALSE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::stall, 2)) << "player level 2 too";
    Data::gameData.level = 2;
    EXPECT_TRUE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::stall, 2));
    EXPECT_FALSE(Data::isIslandPropertyCanLevelUp(2, IslandProperty::treeNum, 1)) << "island 2 is not opened";
    EXPECT_FALSE(Data::isIslandPropertyCanLevelUp(1, IslandProperty::treeNum, 9)) << "no such row";
}

// The text is about the level after the current one. When several limits are unmet a fixed order
// decides which is named: tree before worker, and fruit price before player level.
TEST_F(IslandRules, LimitTextsNameTheFirstUnmetLimit) {
    Data::gameData.islandList = {{1}};
    EXPECT_EQ(IslandDataExt::getIslandTreeNumLimitDesc(1), "");
    EXPECT_EQ(IslandDataExt::getIslandFruitPriceLimitDesc(1), "Needs tree level 2");
    Data::getIslandData(1)->fruitPriceLv = 2;
    EXPECT_EQ(IslandDataExt::getIslandFruitPriceLimitDesc(1), "Needs tree level 3")
        << "tree and worker both short: the tree level is named";
    Data::getIslandData(1)->treeNumLv = 3;
    EXPECT_EQ(IslandDataExt::getIslandFruitPriceLimitDesc(1), "Needs worker level 2");
    Data::getIslandData(1)->workerNumLv = 2;
    EXPECT_EQ(IslandDataExt::getIslandFruitPriceLimitDesc(1), "");
    EXPECT_EQ(IslandDataExt::getIslandWorkerNumLimitDesc(1), "") << "no row above the last level";

    // Stall level 2 is the next step now, with fruit price and player level both at 1, so the
    // first text must name the fruit price.
    Data::getIslandData(1)->stallLv = 1;
    Data::getIslandData(1)->fruitPriceLv = 1;
    EXPECT_EQ(IslandDataExt::getIslandStallLimitDesc(1), "Needs fruit price level 2");
    Data::getIslandData(1)->fruitPriceLv = 2;
    EXPECT_EQ(IslandDataExt::getIslandStallLimitDesc(1), "Needs player level 2");

    // An island that is not opened gives an empty text too, so an empty text alone does not mean
    // that the step can be taken.
    EXPECT_EQ(IslandDataExt::getIslandTreeNumLimitDesc(2), "");
    EXPECT_EQ(IslandDataExt::getIslandStallLimitDesc(2), "");
}

TEST_F(IslandRules, LimitTextsFollowTheCurrentLanguage) {
    Data::gameData.islandList = {{1}};
    Config::Language::use("zh");
    EXPECT_EQ(IslandDataExt::getIslandFruitPriceLimitDesc(1), "需要Needs tree level 2");
    // The other tests compare English texts, so the language is set back.
    Config::Language::use("en");
}

TEST_F(IslandRules, AffordabilityOfTheNextStep) {
    Data::gameData.islandList = {{1}};
    EXPECT_FALSE(IslandDataExt::isIslandTreeNumCanLevelUp(1));
    // Tree level 2 costs exactly 20, so having just the price is enough.
    Data::gameData.coin = 20;
    EXPECT_TRUE(IslandDataExt::isIslandTreeNumCanLevelUp(1));
    // Fruit price 2 costs 15 but needs tree level 2, and the tree is at 1. A caller that wants to
    // know whether the step is really open has to ask for the limits as well.
    EXPECT_TRUE(IslandDataExt::isIslandFruitPriceCanLevel(1)) << "limits are not looked at";
    EXPECT_FALSE(IslandDataExt::isIslandWorkerNumCanLevelUp(1));
    Data::getIslandData(1)->workerNumLv = 2;
    // So much coin rules out the price as the reason for the refusal.
    Data::gameData.coin = 1e9;
    EXPECT_FALSE(IslandDataExt::isIslandWorkerNumCanLevelUp(1)) << "no next level";
}

TEST_F(IslandRules, TheStallStepsThroughLevelsThenStars) {
    Data::gameData.islandList = {{1}};
    IslandData& island = *Data::getIslandData(1);
    Data::gameData.coin = 1e9;
    EXPECT_FALSE(IslandDataExt::isIslandStallCanLevel(1)) << "a locked stall never";

    island.stallLv = 1;
    Data::gameData.coin = 100;
    EXPECT_TRUE(IslandDataExt::isIslandStallCanLevel(1));

    island.stallLv = 2;  // the last level: the next step is a reset at star 1, 100 x 1.5
    // One coin short and then the exact price, to pin both the amount and that equality is enough.
    Data::gameData.coin = 149;
    EXPECT_FALSE(IslandDataExt::isIslandStallCanLevel(1));
    Data::gameData.coin = 150;
    EXPECT_TRUE(IslandDataExt::isIslandStallCanLevel(1));

    island.stallStar = 1;  // reset to star 2: 100 x 1.5^2
    Data::gameData.coin = 224;
    EXPECT_FALSE(IslandDataExt::isIslandStallCanLevel(1));
    Data::gameData.coin = 225;
    EXPECT_TRUE(IslandDataExt::isIslandStallCanLevel(1));

    island.stallStar = 2;  // the highest star
    Data::gameData.coin = 1e9;
    EXPECT_FALSE(IslandDataExt::isIslandStallCanLevel(1));

    // A level is priced at the star the stall has now, a reset at the star it leads to. That is
    // why the reset from star 1 and level 2 at star 2 both cost 225.
    island.stallLv = 1;  // star 2, level 2 costs 225 again
    Data::gameData.coin = 225;
    EXPECT_TRUE(IslandDataExt::isIslandStallCanLevel(1));
}

TEST_F(IslandRules, TheRedDotAndAnUnopenedIsland) {
    Data::gameData.coin = 1e9;
    Data::gameData.diamond = 100;
    // The list takes its type from its elements, so this loop compiles only while the functions
    // share one signature. Coin and diamonds are plentiful, which leaves the unopened island as
    // the reason for each refusal.
    for (auto test : {&IslandDataExt::isIslandTreeNumCanLevelUp, &IslandDataExt::isIslandWorkerNumCanLevelUp,
                      &IslandDataExt::isIslandFruitPriceCanLevel, &IslandDataExt::isIslandStallCanLevel,
                      &IslandDataExt::isLandHasLevelUpItem})
        EXPECT_FALSE(test(2));
    Data::gameData.islandList = {{1}};
    EXPECT_TRUE(IslandDataExt::isLandHasLevelUpItem(1));
    Data::gameData.islandList = {{1, 3, 2, 3, 0, 0, 0}};
    EXPECT_FALSE(IslandDataExt::isLandHasLevelUpItem(1)) << "everything at its last level, stall locked";
    // Opening the stall is enough to bring the dot back: level 2 costs 100 coin. The dot follows
    // what can be paid and ignores that player level 2 is still lacking.
    Data::gameData.islandList[0].stallLv = 1;
    EXPECT_TRUE(IslandDataExt::isLandHasLevelUpItem(1));
}

TEST_F(IslandRules, BoatLimitsAndTheirTexts) {
    // lv is the level to reach and the next four numbers are the state it is asked in. Where
    // several limits are unmet, the text names the other boat level first, then the number of
    // boats, then the player level: boat speed 3 with one boat at player level 1 reports the
    // boats.
    struct Case {
        BoatProperty property;
        int lv;
        int speedLv, menLv, boats, level;
        bool pass;
        const char* text;
    };
    const Case cases[] = {
        {BoatProperty::boatSpeed, 2, 1, 1, 1, 1, false, "Needs boatman level 2"},
        {BoatProperty::boatSpeed, 2, 1, 2, 1, 1, true, ""},
        {BoatProperty::boatSpeed, 3, 2, 2, 1, 1, false, "Needs 2 boats"},
        {BoatProperty::boatSpeed, 3, 2, 2, 2, 2, false, "Needs player level 3"},
        {BoatProperty::boatSpeed, 3, 2, 2, 2, 3, true, ""},
        {BoatProperty::boatmanNum, 2, 1, 1, 1, 1, false, "Needs boat level 2"},
        {BoatProperty::boatmanSpeed, 2, 1, 1, 1, 1, false, "Needs boat level 2"},
        {BoatProperty::boatmanSpeed, 2, 2, 2, 1, 1, false, "Needs 3 boats"},
        {BoatProperty::boatmanSpeed, 2, 2, 2, 3, 2, true, ""},
        {BoatProperty::boatmanSpeed, 9, 9, 9, 9, 9, false, ""},  // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << enumName(c.property) << " " << c.lv);
        // Each row sets all four values, so none of them depends on the row before.
        Data::gameData.boatSpeedLv = c.speedLv;
        Data::gameData.boatmanNumLv = c.menLv;
        Data::gameData.boatNum = c.boats;
        Data::gameData.level = c.level;
        // Both answers are checked because an empty text does not imply a pass: the row for level
        // 9 fails without naming a limit.
        EXPECT_EQ(Data::isBoatLevelUpPassLimit(c.property, c.lv), c.pass);
        EXPECT_EQ(Data::getBoatLevelUpLimitDesc(c.property, c.lv), c.text);
    }
}

}  // namespace
