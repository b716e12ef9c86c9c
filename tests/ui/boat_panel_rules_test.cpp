/*
 * Checks the rules behind the boat panel's buttons: upgrading fleet properties, buying boats and
 * buying or choosing skins. The tests write the player's levels and money straight into
 * Data::gameData, call a BoatPanelRules function, then compare the returned PanelOutcome and what
 * is left in the store. The store is shared, so tables whose rows spend money reset it before each
 * row. Expected prices and limits come from the fixture document, and changing that means changing
 * the numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelRulesFixture.h"
#include "framework/Events.h"
#include "ui/boat/BoatPanelRules.h"

namespace {

using BoatButtons = PanelRulesTest;
using Kind = PanelOutcome::Kind;

// Fixture fleet rows: boat speed 1-3 (level 2: 50 coin, needs boatman level 2; level 3: 80 coin,
// needs 2 boats and player level 3), boatman count 1-2 (60 coin, needs boat speed 2), boatman speed
// 1-2 (5 diamonds, many limits).
TEST_F(BoatButtons, PropertyUpgradeTestsThePriceBeforeTheLimits) {
    struct Case {
        const char* name;
        BoatProperty property;
        int boatSpeedLv, boatmanNumLv;
        double coin;
        int diamond;
        Kind kind;
        std::string tip;
        int levelAfter;
        double coinAfter;
    };
    // Coin and diamond shortages end differently: 49 of 50 coin gives a tip, while 4 of 5 diamonds
    // gives DiamondLess. A purchase takes the price and adds one level, as with 70 - 60 = 10 coin
    // left and boatman count going from 1 to 2. In the other rows level and coin stay as they
    // were.
    const Case cases[] = {
        {"coin short shows a tip, not the coin panel", BoatProperty::boatSpeed, 1, 2, 49, 0, Kind::Tip,
         "Not enough coins", 1, 49},
        {"affordable but a limit fails", BoatProperty::boatSpeed, 1, 1, 50, 0, Kind::Tip,
         "Needs boatman level 2", 1, 50},
        {"bought", BoatProperty::boatSpeed, 1, 2, 50, 0, Kind::Done, "", 2, 0},
        {"boatman count bought", BoatProperty::boatmanNum, 2, 1, 70, 0, Kind::Done, "", 2, 10},
        {"diamonds short open the diamond panel", BoatProperty::boatmanSpeed, 2, 2, 999, 4, Kind::DiamondLess,
         "", 1, 999},
        {"at the top", BoatProperty::boatSpeed, 3, 2, 999, 0, Kind::Refused, "", 3, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per row, so without this reset a purchase would carry over
        // into the next row.
        Data::reset();
        Data::gameData.boatSpeedLv = c.boatSpeedLv;
        Data::gameData.boatmanNumLv = c.boatmanNumLv;
        Data::gameData.coin = c.coin;
        Data::gameData.diamond = c.diamond;
        const PanelOutcome outcome = BoatPanelRules::tryUpgrade(c.property);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.tip, c.tip);
        EXPECT_EQ(BoatPanelRules::level(c.property), c.levelAfter);
        EXPECT_DOUBLE_EQ(Data::gameData.coin, c.coinAfter);
    }
}

TEST_F(BoatButtons, PropertyRowShowsValuesBarAndGreyLook) {
    // 50 coin covers the price exactly, so the grey look can come only from the missing boatman
    // level.
    Data::gameData.coin = 50;
    BoatRowView speed = BoatPanelRules::propertyRow(BoatProperty::boatSpeed);
    EXPECT_EQ(speed.value, "0 → 5");
    EXPECT_TRUE(speed.grey) << "boatman level 2 is missing";
    // The bar is the current level over the top level: 1 of 3 here, and 2 of 2 for the boatman
    // count below.
    EXPECT_FLOAT_EQ(speed.bar, 1.0f / 3.0f);
    ASSERT_EQ(speed.costs.size(), 1u);
    EXPECT_DOUBLE_EQ(speed.costs[0].num, 50);
    // This one change lifts the speed row's limit and also puts the boatman count at its top,
    // where the row shows a single value instead of a step.
    Data::gameData.boatmanNumLv = 2;
    EXPECT_FALSE(BoatPanelRules::propertyRow(BoatProperty::boatSpeed).grey);
    const BoatRowView count = BoatPanelRules::propertyRow(BoatProperty::boatmanNum);
    EXPECT_TRUE(count.max);
    EXPECT_EQ(count.value, "2");
    EXPECT_FLOAT_EQ(count.bar, 1);
}

TEST_F(BoatButtons, OnlyTheSlotAfterTheOwnedBoatsIsForSale) {
    struct Case {
        const char* name;
        int boatNum;
        int slot;
        double coin;
        int diamond;
        Kind kind;
        std::string tip;
        double missing;
        int boatNumAfter;
        double coinAfter;
    };
    // Slots count from 0, so with 3 boats owned slot 3 is next and costs 5000: 6000 leaves 1000.
    // Slot 4 has to wait its turn and slot 5 does not exist. Slot 2 costs 30 diamonds, so 29 falls
    // short. Slot 1 costs 500, so 100 coin leaves 400 missing, the amount the outcome reports.
    const Case cases[] = {
        {"next slot, affordable", 3, 3, 6000, 0, Kind::Done, "", 0, 4, 1000},
        {"a slot further on", 3, 4, 99999, 0, Kind::Tip, "Buy the boat before this one first", 0, 3, 99999},
        {"an owned slot", 3, 2, 99999, 0, Kind::Refused, "", 0, 3, 99999},
        {"no such slot", 3, 5, 99999, 0, Kind::Refused, "", 0, 3, 99999},
        {"diamond price short", 2, 2, 99999, 29, Kind::DiamondLess, "", 0, 2, 99999},
        {"coin price short", 1, 1, 100, 0, Kind::CoinLess, "", 400, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::reset();
        Data::gameData.boatNum = c.boatNum;
        Data::gameData.coin = c.coin;
        Data::gameData.diamond = c.diamond;
        const PanelOutcome outcome = BoatPanelRules::tryBuyBoat(c.slot);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.tip, c.tip);
        EXPECT_DOUBLE_EQ(outcome.missingCoin, c.missing);
        EXPECT_EQ(Data::gameData.boatNum, c.boatNumAfter);
        EXPECT_DOUBLE_EQ(Data::gameData.coin, c.coinAfter);
    }
}

TEST_F(BoatButtons, CoveredCoinAddsTheBoatOnceAndOnlyForTheFleetItWasFor) {
    Data::gameData.boatNum = 1;
    Data::gameData.coin = 100;
    int added = 0;
    auto connection = Events::Changed_boatNum.connect([&] { ++added; });
    // Both outcomes are made while the fleet has 1 boat. Completing the first makes it 2, so the
    // second no longer fits and adds nothing, and neither does completing the first again.
    PanelOutcome first = BoatPanelRules::tryBuyBoat(1);
    PanelOutcome second = BoatPanelRules::tryBuyBoat(1);  // tapped again before the panel answered
    ASSERT_EQ(first.kind, Kind::CoinLess);
    ASSERT_EQ(second.kind, Kind::CoinLess);
    EXPECT_TRUE(first.complete());
    EXPECT_FALSE(first.complete());
    EXPECT_FALSE(second.complete()) << "the fleet grew since that tap";
    EXPECT_EQ(Data::gameData.boatNum, 2);
    EXPECT_EQ(added, 1);
    // complete() adds the boat without touching the 100 coin the player holds.
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 100);
}

// Fixture skins: 1 "None", 2 and 3 from the shop (diamonds), 4 for 300 coin, 5 for 40 diamonds,
// 6 from tasks.
TEST_F(BoatButtons, SkinListOrder) {
    struct Case {
        const char* name;
        int current;
        std::vector<int> owned;
        std::vector<int> order;
    };
    // Unowned skins follow the owned ones: diamond skin 5, coin skin 4, task skin 6, then shop
    // skins 2 and 3. Owning 4 moves it ahead of 5, and wearing it moves it ahead of 1.
    const Case cases[] = {
        {"new player", 1, {1}, {1, 5, 4, 6, 2, 3}},
        {"owned before not owned", 1, {1, 4}, {1, 4, 5, 6, 2, 3}},
        {"the current skin first", 4, {1, 4}, {4, 1, 5, 6, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.currentSkin = c.current;
        Data::gameData.skinList = c.owned;
        EXPECT_EQ(BoatPanelRules::skinOrder(), c.order);
    }
}

TEST_F(BoatButtons, BuyingAndChoosingSkins) {
    Data::gameData.skinList = {1};
    // One coin below the price of 300. Unlike a boat slot, a skin the player cannot pay for gives
    // a tip, not CoinLess.
    Data::gameData.coin = 299;
    EXPECT_EQ(BoatPanelRules::tryBuySkin(4).tip, "You can't afford this yet");
    EXPECT_FALSE(BoatPanelRules::ownsSkin(4));
    Data::gameData.coin = 300;
    EXPECT_EQ(BoatPanelRules::tryBuySkin(4).kind, Kind::Done);
    EXPECT_TRUE(BoatPanelRules::ownsSkin(4));
    // Buying a skin also puts it on.
    EXPECT_EQ(Data::gameData.currentSkin, 4);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 0);
    // The coin is topped up again so that the refusal comes from owning the skin and not from
    // lacking the price.
    Data::gameData.coin = 300;
    EXPECT_EQ(BoatPanelRules::tryBuySkin(4).kind, Kind::Refused) << "owned: nothing is paid again";
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 300);
    EXPECT_EQ(BoatPanelRules::tryBuySkin(5).kind, Kind::DiamondLess);
    EXPECT_EQ(BoatPanelRules::tryBuySkin(2).kind, Kind::Refused) << "sold in the shop, not here";
    EXPECT_TRUE(BoatPanelRules::useSkin(1));
    EXPECT_EQ(Data::gameData.currentSkin, 1);
    EXPECT_FALSE(BoatPanelRules::useSkin(5));
    EXPECT_EQ(Data::gameData.currentSkin, 1);
}

}  // namespace
