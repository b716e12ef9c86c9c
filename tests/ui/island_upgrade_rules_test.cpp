/*
 * Checks what an island's buttons do to the saved game: buying a level, the resets, and unlocking
 * an island. A table of purchases sets the island, coin and diamonds, calls tryUpgrade once, and
 * compares the returned PanelOutcome with the data left behind. Further tests follow the
 * completion that a coin shortfall hands back, which grants the purchase later without taking
 * coin. The state lives in the global Data, so cases set what they depend on, and the unlock rows
 * also build on the rows before them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "PanelRulesFixture.h"
#include "framework/Events.h"
#include "ui/island/IslandRowViews.h"
#include "ui/island/IslandUpgradeRules.h"

namespace {

using IslandButtons = PanelRulesTest;
using Kind = PanelOutcome::Kind;

// One purchase: the island and wallet before it, the expected outcome, then the island and wallet
// after it. Island columns left out take their defaults, so {1} stands for {1, 1, 1, 1, 0, 0, 0}:
// tree, worker and fruit price at 1 and the stall locked. Rows that are refused or fall short
// repeat the starting values, which shows that nothing was paid or raised.
struct UpgradeCase {
    const char* name;
    IslandUpgrade what;
    UpgradeScreen screen;
    IslandData island;  // id 1
    double coin;
    int diamond;
    Kind kind;
    std::string tip;
    // Coin still needed, set in the CoinLess rows and 0 elsewhere: the first tree level-up costs
    // 20, so holding 12 leaves 8 missing.
    double missing;
    IslandData after;
    double coinAfter;
    int diamondAfter;
    // Expected dayLevelUpCount. A Done row from the island panel gives 1, while the two bought in
    // the overview give 0 although they pay and raise the same.
    int upgradesToday;
};

// In the table below, the Tip rows hold 0 coin on purpose: if the price were checked before the
// limit, they would come back as CoinLess. The star 1 stall rows sit on both sides of the price of
// 150, so 149 leaves 1 missing and 150 leaves an empty wallet.
constexpr auto Panel = UpgradeScreen::IslandPanel;
constexpr auto Review = UpgradeScreen::Overview;

//                                       id tree worker fruit fStar stall star
const UpgradeCase kUpgradeCases[] = {
    {"tree bought in the panel",
     IslandUpgrade::TreeNumLevelUp,
     Panel,
     {1},
     25,
     0,
     Kind::Done,
     "",
     0,
     {1, 2, 1, 1, 0, 0, 0},
     5,
     0,
     1},
    {"tree bought in the overview is not counted",
     IslandUpgrade::TreeNumLevelUp,
     Review,
     {1},
     25,
     0,
     Kind::Done,
     "",
     0,
     {1, 2, 1, 1, 0, 0, 0},
     5,
     0,
     0},
    {"tree at its top",
     IslandUpgrade::TreeNumLevelUp,
     Panel,
     {1, 3},
     500,
     0,
     Kind::Refused,
     "",
     0,
     {1, 3},
     500,
     0,
     0},
    {"tree short of coin",
     IslandUpgrade::TreeNumLevelUp,
     Panel,
     {1},
     12,
     0,
     Kind::CoinLess,
     "",
     8,
     {1},
     12,
     0,
     0},
    {"worker bought",
     IslandUpgrade::WorkerNumLevelUp,
     Panel,
     {1},
     40,
     0,
     Kind::Done,
     "",
     0,
     {1, 1, 2},
     0,
     0,
     1},
    {"fruit price limit is checked before the price",
     IslandUpgrade::FruitPriceLevelUp,
     Panel,
     {1},
     0,
     0,
     Kind::Tip,
     "Needs tree level 2",
     0,
     {1},
     0,
     0,
     0},
    {"fruit price bought",
     IslandUpgrade::FruitPriceLevelUp,
     Panel,
     {1, 2},
     15,
     0,
     Kind::Done,
     "",
     0,
     {1, 2, 1, 2},
     0,
     0,
     1},
    {"fruit price at a reset point is the boost's",
     IslandUpgrade::FruitPriceLevelUp,
     Panel,
     {1, 3, 2, 2},
     500,
     9,
     Kind::Refused,
     "",
     0,
     {1, 3, 2, 2},
     500,
     9,
     0},
    {"a price with diamonds short opens the diamond panel",
     IslandUpgrade::FruitPriceLevelUp,
     Panel,
     {1, 3, 2, 3},
     100,
     1,
     Kind::DiamondLess,
     "",
     0,
     {1, 3, 2, 3},
     100,
     1,
     0},
    {"coin and diamonds paid together",
     IslandUpgrade::FruitPriceLevelUp,
     Panel,
     {1, 3, 2, 3},
     100,
     2,
     Kind::Done,
     "",
     0,
     {1, 3, 2, 4},
     60,
     0,
     1},
    {"stall unlock has no limits",
     IslandUpgrade::StallUnlock,
     Panel,
     {1},
     100,
     0,
     Kind::Done,
     "",
     0,
     {1, 1, 1, 1, 0, 1, 0},
     0,
     0,
     1},
    {"stall unlock in the overview is not counted",
     IslandUpgrade::StallUnlock,
     Review,
     {1},
     100,
     0,
     Kind::Done,
     "",
     0,
     {1, 1, 1, 1, 0, 1, 0},
     0,
     0,
     0},
    {"stall unlock short",
     IslandUpgrade::StallUnlock,
     Panel,
     {1},
     30,
     0,
     Kind::CoinLess,
     "",
     70,
     {1},
     30,
     0,
     0},
    {"stall unlock of an open stall",
     IslandUpgrade::StallUnlock,
     Panel,
     {1, 1, 1, 1, 0, 1},
     500,
     0,
     Kind::Refused,
     "",
     0,
     {1, 1, 1, 1, 0, 1},
     500,
     0,
     0},
    {"stall level-up of a locked stall",
     IslandUpgrade::StallLevelUp,
     Panel,
     {1},
     500,
     0,
     Kind::Refused,
     "",
     0,
     {1},
     500,
     0,
     0},
    {"stall limit before the price",
     IslandUpgrade::StallLevelUp,
     Panel,
     {1, 1, 1, 1, 0, 1},
     0,
     0,
     Kind::Tip,
     "Needs fruit price level 2",
     0,
     {1, 1, 1, 1, 0, 1},
     0,
     0,
     0},
    {"stall level-up at star 1 costs 1.5 times",
     IslandUpgrade::StallLevelUp,
     Panel,
     {1, 1, 1, 2, 0, 1, 1},
     149,
     0,
     Kind::CoinLess,
     "",
     1,
     {1, 1, 1, 2, 0, 1, 1},
     149,
     0,
     0},
    {"stall level-up at star 1 paid",
     IslandUpgrade::StallLevelUp,
     Panel,
     {1, 1, 1, 2, 0, 1, 1},
     150,
     0,
     Kind::Done,
     "",
     0,
     {1, 1, 1, 2, 0, 2, 1},
     0,
     0,
     1},
    {"stall at its last level has no level-up",
     IslandUpgrade::StallLevelUp,
     Panel,
     {1, 1, 1, 2, 0, 2},
     999,
     0,
     Kind::Refused,
     "",
     0,
     {1, 1, 1, 2, 0, 2},
     999,
     0,
     0},
};

// Needs both bases: PanelRulesTest brings the fixture, and WithParamInterface supplies GetParam()
// with one table row per test.
class IslandUpgradeTable : public PanelRulesTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(IslandUpgradeTable, ChecksPaysAndRaises) {
    const UpgradeCase& c = GetParam();
    // Replaces the whole list, so the row's island is the sole one open. Its id must be 1, as the
    // code below looks it up by that id and dereferences the result.
    Data::gameData.islandList = {c.island};
    Data::gameData.coin = c.coin;
    Data::gameData.diamond = c.diamond;
    Data::gameData.level = 2;
    const PanelOutcome outcome = IslandUpgradeRules::tryUpgrade(1, c.what, c.screen);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.tip, c.tip);
    EXPECT_DOUBLE_EQ(outcome.missingCoin, c.missing);
    EXPECT_EQ(*Data::getIslandData(1), c.after);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, c.coinAfter);
    EXPECT_EQ(Data::gameData.diamond, c.diamondAfter);
    // An absolute value, so it relies on the count standing at 0 when the test starts.
    EXPECT_EQ(Data::userData.dayLevelUpCount, c.upgradesToday);
    // A coin shortfall hands back a callable that finishes the purchase later. A diamond
    // shortfall, a tip, a refusal and a finished purchase must leave it empty.
    EXPECT_EQ(static_cast<bool>(outcome.complete), c.kind == Kind::CoinLess);
}

INSTANTIATE_TEST_SUITE_P(Buttons, IslandUpgradeTable, ::testing::ValuesIn(kUpgradeCases),
                         [](const auto& param) {
                             // googletest accepts letters, digits and underscores in these names
                             // and wants them unique, so the row's text is copied and rewritten:
                             // "stall level-up at star 1 costs 1.5 times" becomes
                             // "stall_level_up_at_star_1_costs_1_5_times". Two rows that differ
                             // only in punctuation would clash.
                             std::string name = param.param.name;
                             // The cast to unsigned char matters because isalnum is undefined for
                             // a negative char.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A price of 20 against 12 coin gives the shortfall. Running complete() then raises the tree from
// 1 to 2 and counts the upgrade, since it was asked for in the island panel.
TEST_F(IslandButtons, CoveredCoinCompletesOnceWithoutPaying) {
    openIsland(1);
    Data::gameData.coin = 12;
    PanelOutcome outcome =
        IslandUpgradeRules::tryUpgrade(1, IslandUpgrade::TreeNumLevelUp, UpgradeScreen::IslandPanel);
    ASSERT_EQ(outcome.kind, Kind::CoinLess);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(Data::getIslandData(1)->treeNumLv, 2);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 12) << "the shortfall panel took the diamonds; the coin stays";
    EXPECT_EQ(Data::userData.dayLevelUpCount, 1);
    EXPECT_FALSE(outcome.complete()) << "a second run (a double tap in the shortfall panel) grants nothing";
    EXPECT_EQ(Data::getIslandData(1)->treeNumLv, 2);
}

// A completion is tied to the level it was offered for. Here the tree reaches 2 by another way
// first, so a late complete() must not lift it to 3. The count stays 0 because the level is
// written directly, past the rules that count.
TEST_F(IslandButtons, CompletionForALevelAlreadyTakenDoesNothing) {
    openIsland(1);
    Data::gameData.coin = 12;
    PanelOutcome outcome =
        IslandUpgradeRules::tryUpgrade(1, IslandUpgrade::TreeNumLevelUp, UpgradeScreen::IslandPanel);
    ASSERT_EQ(outcome.kind, Kind::CoinLess);
    Data::getIslandData(1)->treeNumLv = 2;  // bought meanwhile
    EXPECT_FALSE(outcome.complete());
    EXPECT_EQ(Data::getIslandData(1)->treeNumLv, 2);
    EXPECT_EQ(Data::userData.dayLevelUpCount, 0);
}

struct ResetCase {
    const char* name;
    IslandData island;
    // Return values of applyStallReset and applyFruitPriceReset, asked in that order on the same
    // island.
    bool stallResult, fruitResult;
    IslandData after;  // after both resets were asked
    int upgradesToday;
};

// A stall reset trades the last stall level for a star, so level 2 with star 0 becomes level 1
// with star 1, unless the last star is already held. A fruit price reset lifts the price level by
// one, 2 to 3 or 4 to 5. A reset that succeeds adds one to the day's count, hence 2 in the first
// row.
TEST_F(IslandButtons, ResetsOnlyWhereTheIslandIsAtAResetPoint) {
    const ResetCase cases[] = {
        {"stall last level, fruit price at 2", {1, 3, 2, 2, 0, 2, 0}, true, true, {1, 3, 2, 3, 0, 1, 1}, 2},
        {"stall at the last star, fruit price at 4",
         {1, 3, 2, 4, 0, 2, 2},
         false,
         true,
         {1, 3, 2, 5, 0, 2, 2},
         1},
        {"stall below its last level, fruit price between resets",
         {1, 3, 2, 3, 0, 1, 1},
         false,
         false,
         {1, 3, 2, 3, 0, 1, 1},
         0},
        {"stall locked", {1, 1, 1, 1, 0, 0, 0}, false, false, {1, 1, 1, 1, 0, 0, 0}, 0},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the day's count would carry over, and the second row would read 3 instead
        // of 1.
        Data::reset();
        Data::gameData.islandList = {c.island};
        EXPECT_EQ(IslandUpgradeRules::applyStallReset(1), c.stallResult);
        EXPECT_EQ(IslandUpgradeRules::applyFruitPriceReset(1), c.fruitResult);
        EXPECT_EQ(*Data::getIslandData(1), c.after);
        EXPECT_EQ(Data::userData.dayLevelUpCount, c.upgradesToday);
    }
    EXPECT_FALSE(IslandUpgradeRules::applyStallReset(2)) << "island 2 is not open";
}

// With the test data every second level from 0 to 5 is a reset point, and level 0 counts as one
// too.
TEST_F(IslandButtons, FruitResetPointsEveryNLevels) {
    const std::pair<int, bool> cases[] = {{0, true},  {1, false}, {2, true},
                                          {3, false}, {4, true},  {5, false}};
    for (auto [level, point] : cases) EXPECT_EQ(IslandUpgradeRules::isFruitResetPoint(level), point) << level;
}

TEST_F(IslandButtons, UnlockingAnIslandInTheOverview) {
    openIsland(1);
    struct Case {
        const char* name;
        int level;
        double coin;
        // Id of an island that has to be open already; 0 sets no such condition.
        int mustBeOpenFirst;
        Kind kind;
        std::string tip;
        double missing;
        bool opened;
        double coinAfter;
    };
    // The order matters: nothing resets the island list between rows, so island 2 stays locked
    // until the "paid" row opens it, and the last row needs it open. The price is 1000, so 400
    // coin leaves 600 missing.
    const Case cases[] = {
        {"below the island's level", 1, 5000, 0, Kind::Tip, "Opens at level 2", 0, false, 5000},
        {"the island before it is locked", 2, 5000, 3, Kind::Tip, "Unlock the island before this one first",
         0, false, 5000},
        {"short of coin", 2, 400, 0, Kind::CoinLess, "", 600, false, 400},
        {"paid", 2, 1000, 1, Kind::Done, "", 0, true, 0},
        {"already open", 2, 1000, 0, Kind::Refused, "", 0, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.level = c.level;
        Data::gameData.coin = c.coin;
        const PanelOutcome outcome = IslandUpgradeRules::tryUnlockIsland(2, c.mustBeOpenFirst);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.tip, c.tip);
        EXPECT_DOUBLE_EQ(outcome.missingCoin, c.missing);
        // A locked island has no record at all, so a null lookup is what shows that it stayed
        // closed.
        EXPECT_EQ(Data::getIslandData(2) != nullptr, c.opened);
        EXPECT_DOUBLE_EQ(Data::gameData.coin, c.coinAfter);
    }
}

TEST_F(IslandButtons, CoveredCoinOpensTheIslandOnce) {
    openIsland(1);
    Data::gameData.level = 2;
    Data::gameData.coin = 400;
    int opened = 0;
    // Connected before the attempt, so a change announced already at the shortfall would be
    // counted too, as would a second one from the repeated complete().
    auto connection = Events::Changed_islandList.connect([&] { ++opened; });
    PanelOutcome outcome = IslandUpgradeRules::tryUnlockIsland(2, 0);
    ASSERT_EQ(outcome.kind, Kind::CoinLess);
    EXPECT_TRUE(outcome.complete());
    EXPECT_FALSE(outcome.complete());
    EXPECT_NE(Data::getIslandData(2), nullptr);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, 400);
    EXPECT_EQ(opened, 1);
}

}  // namespace
