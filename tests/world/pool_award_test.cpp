/*
 * Checks that the amount reported for a pool award equals what reaches the player's balance. Each
 * case publishes a configuration whose award pools hold a single row, so the draw is certain. One
 * test calls grantPoolAward directly; the other lets a hero's interval award fire in the running
 * scene, first on an island and then at the wharf, and compares each HeroBuffPropLeftTop notice
 * with the change in coin or diamonds.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "data/HeroDataCtrl.h"
#include "framework/Events.h"
#include "world/PoolAward.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Wharf.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

// For coin (propId 1) the expected payment is poolNum x coinOffline x coinOfflineRate, rounded
// half to even: 10 x 0.25 x 1 = 2.5 pays 2. For diamonds (propId 2) poolNum is paid as it stands.
struct AwardCase {
    const char* name;
    double coinOffline;
    double coinOfflineRate;
    int propId;
    double poolNum;
    double coinPaid;
    int diamondsPaid;
};

void PrintTo(const AwardCase& c, std::ostream* os) {
    *os << c.name;
}

// Publishes the test document with level 1's coin unit and rate, and one-row award pools.
void publishAwardConfig(const AwardCase& c) {
    WorldHarness::publishPatchedConfig([&](nlohmann::json& doc) {
        for (auto& row : doc["UserLevel"])
            if (row["id"] == 1) {
                row["coinOffline"] = c.coinOffline;
                row["coinOfflineRate"] = c.coinOfflineRate;
            }
        const nlohmann::json pool =
            nlohmann::json::array({{{"id", c.propId}, {"num", c.poolNum}, {"value", 1}}});
        doc["Const"]["buff_intervalAward_pool"] = pool;
        doc["Const"]["buff_sellRateAward_pool"] = pool;
    });
}

const AwardCase kAwardCases[] = {
    {"CoinAtRateOne", 0.5, 1, 1, 20, 10, 0},    {"CoinAtRateTwo", 0.5, 2, 1, 20, 20, 0},
    {"CoinHalvesToEven", 0.25, 1, 1, 10, 2, 0}, {"CoinOfALateLevel", 1.27e12, 1, 1, 30, 3.81e13, 0},
    {"DiamondsAsDrawn", 0.5, 2, 2, 5, 0, 5},
};

class PoolAwardTest : public ::testing::TestWithParam<AwardCase> {
  protected:
    WorldHarness w;
};

}  // namespace

TEST_P(PoolAwardTest, ThePrizeShownIsThePrizePaid) {
    const AwardCase& c = GetParam();
    // The fixture's harness is built first and publishes its own configuration; the patched one
    // must replace it before the pool is read.
    publishAwardConfig(c);
    Data::gameData.level = 1;
    const auto pool = Config::Const::data().buff_intervalAward_pool;
    ASSERT_EQ(pool.size(), 1u);
    const PoolAward award = grantPoolAward(pool);
    EXPECT_EQ(award.item.id, c.propId);
    EXPECT_DOUBLE_EQ(Data::gameData.coin, c.coinPaid);
    EXPECT_EQ(Data::gameData.diamond, c.diamondsPaid);
    EXPECT_DOUBLE_EQ(award.shown, c.propId == 1 ? c.coinPaid : c.diamondsPaid);
}

TEST_P(PoolAwardTest, EveryHerosIntervalAwardNoticeShowsWhatItPaid) {
    const AwardCase& c = GetParam();
    publishAwardConfig(c);
    // Hero 1002 has an interval award; one stands on the first island, one at the wharf.
    Data::gameData.heroList = {HeroData{1002, 1, 1}};
    IslandData island;
    island.id = 1;
    Data::gameData.islandList = {island};
    Data::userData.guide = 6;  // boats stay at the wharf
    std::vector<std::tuple<int, double>> notices;
    auto conn = Events::HeroBuffPropLeftTop.connect(
        [&](int, int prop, double num) { notices.emplace_back(prop, num); });
    ASSERT_TRUE(w.loadScene("scenes/main"));
    w.step();
    for (auto& t : WorldRegistry::island(0)->treeList)
        if (t) t->cd = 1e9f;  // only the awards bring coin
    ASSERT_TRUE(w.stepUntil([&] { return !notices.empty(); }, 6));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(std::get<0>(notices[0]), c.propId);
    // The balance started at zero, so after one award the whole balance is that award.
    EXPECT_DOUBLE_EQ(std::get<1>(notices[0]), c.propId == 1 ? Data::gameData.coin : Data::gameData.diamond);

    // The hero is recalled from the island before being sent to 0, the wharf.
    HeroDataCtrl::cancelSendHero(1);
    HeroDataCtrl::sendHeroToIsland(Data::gameData.heroList[0], 0);
    // From here the balance already holds the first award, so the second is measured as a
    // difference.
    const double coinBefore = Data::gameData.coin;
    const int diamondsBefore = Data::gameData.diamond;
    ASSERT_TRUE(w.stepUntil([&] { return notices.size() == 2; }, 6)) << "the wharf's hero";
    EXPECT_DOUBLE_EQ(std::get<1>(notices[1]), c.propId == 1 ? Data::gameData.coin - coinBefore
                                                            : Data::gameData.diamond - diamondsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolAwardTest, ::testing::ValuesIn(kAwardCases),
                         [](const auto& p) { return std::string(p.param.name); });
