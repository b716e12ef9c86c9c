/*
 * Installs callbacks in the shared WorldStats and adds up boxes, coin and experience per island
 * and boat as they report. begin() notes the starting coin and level and end() works out the
 * result, so the two must enclose the stretch of play, and the text and JSON are complete only
 * after end().
 */
#include "app/sim/FlowReport.h"

#include <cstdio>

#include "data/Data.h"
#include "framework/StrHelper.h"
#include "world/WorldStats.h"

void FlowReport::begin() {
    islands_.clear();
    boats_.clear();
    coinAtStart_ = Data::gameData.coin;
    levelAtStart_ = Data::gameData.level;
    // Indexing creates an entry of zeros, so an island where nothing happens still appears in the
    // report. Boats get theirs with their first event.
    for (const IslandData& island : Data::gameData.islandList) islands_[island.id];
    WorldStats& stats = WorldStats::instance();
    // The callbacks capture `this`, so the report must stay alive and at the same address for as
    // long as they are installed.
    stats.workerPut = [this](int islandId, double coin) {
        Island& i = islands_[islandId];
        ++i.boxesPut;
        i.coinPut += coin;
    };
    // One event counts on both sides, so the boxes taken summed over the boats equal those summed
    // over the islands.
    stats.boatmanTook = [this](int boatId, int islandId, double) {
        ++boats_[boatId].boxesTaken;
        ++islands_[islandId].boxesTaken;
    };
    stats.delivered = [this](int boatId, int, double coin, int exp) {
        Boat& b = boats_[boatId];
        ++b.boxesDelivered;
        b.coinPaid += coin;
        b.expPaid += exp;
        expEarned_ += exp;
    };
}

void FlowReport::end(double seconds) {
    WorldStats::reset();
    seconds_ = seconds;
    levelAtEnd_ = Data::gameData.level;
    // Idle play spends nothing, so the change of the purse is what was earned.
    coinEarned_ = Data::gameData.coin - coinAtStart_;
}

std::string FlowReport::toText() const {
    std::string out;
    char line[256];
    // The coin is printed twice, in the short form of num2str_7 and as a whole number, which keeps
    // the digits the short form may drop.
    std::snprintf(line, sizeof line, "%.0f s of play: %s coin (%.0f), %ld experience, level %d -> %d\n",
                  seconds_, StrHelper::num2str_7(coinEarned_).c_str(), coinEarned_, expEarned_, levelAtStart_,
                  levelAtEnd_);
    out += line;
    // The map is ordered by id, which gives the lines the same order in each run.
    for (const auto& [id, i] : islands_) {
        std::snprintf(line, sizeof line, "  island %d: %ld boxes put (%s coin), %ld taken by boatmen\n", id,
                      i.boxesPut, StrHelper::num2str_7(i.coinPut).c_str(), i.boxesTaken);
        out += line;
    }
    for (const auto& [id, b] : boats_) {
        std::snprintf(line, sizeof line,
                      "  boat %d: %ld boxes taken, %ld delivered, %s coin, %ld experience\n", id,
                      b.boxesTaken, b.boxesDelivered, StrHelper::num2str_7(b.coinPaid).c_str(), b.expPaid);
        out += line;
    }
    return out;
}

nlohmann::json FlowReport::toJson() const {
    // Made an array explicitly, because a default json value is null and a report without islands
    // would then print null instead of [].
    nlohmann::json islands = nlohmann::json::array();
    for (const auto& [id, i] : islands_)
        islands.push_back(
            {{"id", id}, {"boxesPut", i.boxesPut}, {"coinPut", i.coinPut}, {"boxesTaken", i.boxesTaken}});
    nlohmann::json boats = nlohmann::json::array();
    for (const auto& [id, b] : boats_)
        boats.push_back({{"id", id},
                         {"boxesTaken", b.boxesTaken},
                         {"boxesDelivered", b.boxesDelivered},
                         {"coinPaid", b.coinPaid},
                         {"expPaid", b.expPaid}});
    return {{"seconds", seconds_},
            {"coinEarned", coinEarned_},
            {"expEarned", expEarned_},
            {"levelAtStart", levelAtStart_},
            {"levelAtEnd", levelAtEnd_},
            {"islands", islands},
            {"boats", boats}};
}
