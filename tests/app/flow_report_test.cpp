/*
 * Feeds a FlowReport a hand-made run of world events and checks the sums it builds per island and
 * per boat. The report hooks into WorldStats at begin() and lets go at end(); in between, the test
 * fires the hooks itself and raises Data::gameData.coin as a payment would. WorldStats and
 * Data::gameData are shared by the whole process, so the fixture fills the data before the test
 * and clears both after it.
 */
#include "app/sim/FlowReport.h"

#include <gtest/gtest.h>

#include "data/Data.h"
#include "world/WorldStats.h"

namespace {

class FlowReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Data::gameData = GameData();
        IslandData one;
        one.id = 1;
        IslandData two;
        two.id = 2;
        Data::gameData.islandList = {one, two};
        Data::gameData.coin = 100;
    }
    void TearDown() override {
        WorldStats::reset();
        Data::gameData = GameData();
    }
};

// Every event adds to its island's and boat's figures; none replaces what came before.
TEST_F(FlowReportTest, AddsUpEveryPutTakeAndPaymentPerIslandAndBoat) {
    FlowReport report;
    report.begin();
    WorldStats& stats = WorldStats::instance();
    struct Put {
        int island;
        double coin;
    };
    for (Put p : {Put{1, 10}, Put{1, 12}, Put{2, 30}}) stats.workerPut(p.island, p.coin);
    struct Delivery {
        int boat;
        int island;
        double coin;
        int exp;
    };
    // Boat 0 makes three trips: 10 + 12 + 0 = 22 coins and 1 + 2 + 0 = 3 exp. Boat 1 makes one,
    // for 30 coins and 3 exp, so the totals are 52 and 6. The last row is a trip that finds
    // nothing to carry.
    const Delivery deliveries[] = {{0, 1, 10, 1}, {0, 1, 12, 2}, {1, 2, 30, 3}, {0, 2, 0, 0}};
    for (const Delivery& d : deliveries) {
        stats.boatmanTook(d.boat, d.island, d.coin);
        stats.delivered(d.boat, d.island, d.coin, d.exp);
        Data::gameData.coin += d.coin;
    }
    report.end(60);

    ASSERT_EQ(report.islands().size(), 2u);
    EXPECT_EQ(report.islands().at(1).boxesPut, 2);
    EXPECT_DOUBLE_EQ(report.islands().at(1).coinPut, 22);
    EXPECT_EQ(report.islands().at(1).boxesTaken, 2);
    EXPECT_EQ(report.islands().at(2).boxesPut, 1);
    EXPECT_EQ(report.islands().at(2).boxesTaken, 2) << "a take at an empty box counts as a take";
    ASSERT_EQ(report.boats().size(), 2u);
    const FlowReport::Boat& first = report.boats().at(0);
    EXPECT_EQ(first.boxesTaken, 3);
    EXPECT_EQ(first.boxesDelivered, 3);
    EXPECT_DOUBLE_EQ(first.coinPaid, 22) << "every payment, not the last";
    EXPECT_EQ(first.expPaid, 3);
    EXPECT_DOUBLE_EQ(report.boats().at(1).coinPaid, 30);
    EXPECT_DOUBLE_EQ(report.coinEarned(), 52);
    EXPECT_EQ(report.expEarned(), 6);
    EXPECT_DOUBLE_EQ(report.toJson()["boats"][0]["coinPaid"].get<double>(), 22);
    EXPECT_FALSE(stats.delivered) << "the report stops listening at its end";
}

}  // namespace
