/*
 * Plays by one rule: claim a level or open the next island when possible, otherwise buy the
 * cheapest upgrade that coin can pay for. act() repeats this in rounds: the collect methods turn
 * the present records into offers, each with a name, a price and an action that pays and raises,
 * and take() runs the chosen one. The records in Data::gameData are the shared state and change
 * with each step, so offers hold only for the round that built them.
 */
#include "app/sim/GreedyPlayer.h"

#include <algorithm>

#include "config/Config.h"
#include "config/ConfigExt.h"
#include "config/PropId.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/GameDataCtrl.h"
#include "data/IslandDataCtrl.h"
#include "data/UserDataCtrl.h"

namespace {

// Bounds one act() call, so that a rich player's remaining purchases wait for the next call.
constexpr int kMaxStepsPerCall = 8;

/// The coin part of a cost list at a scale, or a negative value when it asks for anything else
/// (diamonds, fragments): the greedy player pays coin only.
double coinCost(const std::vector<Config::IdNum_Double>& costs, double scale = 1) {
    double coin = 0;
    for (const auto& c : costs) {
        // An entry of zero or less asks for nothing, so it does not rule the list out even when it
        // names another currency.
        if (c.num <= 0) continue;
        if (c.id != PropId::kCoin) return -1;
        // Several coin entries add up: 100 and 50 at scale 2 cost 300. An empty list costs 0 and
        // so counts as free, not as refused.
        coin += c.num * scale;
    }
    return coin;
}

bool affordable(const std::vector<Config::IdNum_Double>& costs, double scale = 1) {
    return coinCost(costs, scale) >= 0 && Data::isCostsEnough(costs, scale);
}

// The space after the id matters: BalanceLog tells "island 2 treeNum 3" from the unlock "island 2"
// by it.
std::string islandStep(int islandId, const char* property, int level) {
    return "island " + std::to_string(islandId) + " " + property + " " + std::to_string(level);
}

}  // namespace

int GreedyPlayer::act() {
    int steps = 0;
    while (steps < kMaxStepsPerCall) {
        // Claims and unlocks come before any upgrade, whatever it costs, and the loop starts over
        // after each because either may change what is possible next.
        if (claimLevelUp() || unlockNextIsland()) {
            ++steps;
            continue;
        }
        std::vector<Offer> offers;
        collectIslandOffers(offers);
        collectBoatOffers(offers);
        if (offers.empty()) break;
        // Among equal prices the first collected wins, so islands come before boats. Offers at
        // price 0 are taken ahead of all that cost coin.
        take(*std::min_element(offers.begin(), offers.end(),
                               [](const Offer& a, const Offer& b) { return a.coin < b.coin; }));
        ++steps;
    }
    return steps;
}

void GreedyPlayer::take(const Offer& offer) {
    // The action runs before the callback, so a listener sees the records with the purchase
    // already made. Level claims and island unlocks do not pass through here and leave the day's
    // count alone.
    offer.take();
    UserDataCtrl::AddDayLevelUpCount(1);
    if (onPurchase_) onPurchase_({offer.what, offer.coin});
}

bool GreedyPlayer::claimLevelUp() {
    const GameData& game = Data::gameData;
    // The present level's row holds the experience needed to leave it, while the reward stands in
    // the row of the level being reached. At the last level there is no next row and nothing to
    // claim.
    const Config::UserLevel* row = Config::UserLevel::get(game.level);
    const Config::UserLevel* next = Config::UserLevel::get(game.level + 1);
    if (!row || !next || game.exp < row->exp) return false;
    GameDataCtrl::addReward(next->levelUpReward, 1, true);
    GameDataCtrl::addUserLevel(1);
    // Read after the raise, so going from 4 to 5 is reported as "level 5", at no cost.
    if (onPurchase_) onPurchase_({"level " + std::to_string(Data::gameData.level), 0});
    return true;
}

bool GreedyPlayer::unlockNextIsland() {
    for (const Config::Island& island : Config::data->Island) {
        if (Data::getIslandData(island.id)) continue;
        // Islands open in order: the first locked one is the only candidate.
        if (Data::gameData.level < island.unlockLevelLimit || !affordable(island.unlockCosts)) return false;
        const double coin = coinCost(island.unlockCosts);
        GameDataCtrl::payCost(island.unlockCosts, 1);
        // Only the id is filled in; the other fields keep the defaults of IslandData.
        IslandData data;
        data.id = island.id;
        GameDataCtrl::openIsland(data);
        if (onPurchase_) onPurchase_({"island " + std::to_string(island.id), coin});
        return true;
    }
    return false;
}

void GreedyPlayer::collectIslandOffers(std::vector<Offer>& out) const {
    const Config::Const& constants = Config::Const::data();
    for (const IslandData& island : Data::gameData.islandList) {
        const int id = island.id;
        auto levelUp = [&](IslandProperty property, const char* name, int current, auto raise) {
            // Rows are looked up by the level to be reached, so no row for current + 1 means that
            // the property is at its top.
            const Config::IslandLevel* row = Config::IslandLevel::getGroupItem(id, name, current + 1);
            if (!row || !Data::isIslandPropertyCanLevelUp(id, property, current + 1)) return;
            // The fruit price crosses each reset point through a boost, free of coin.
            const bool reset = property == IslandProperty::fruitPrice &&
                               constants.fruitResetPreLevelNum > 0 &&
                               current % constants.fruitResetPreLevelNum == 0;
            // A reset step skips the price test and is offered at 0. With a fruitResetPreLevelNum
            // of 25, going from 25 to 26 is such a step, and going from 26 to 27 is paid for
            // again.
            if (!reset && !affordable(row->levelupCosts)) return;
            // Copied into the action, which runs after this lambda has returned and its locals are
            // gone.
            const auto costs = row->levelupCosts;
            out.push_back(
                {islandStep(id, name, current + 1), reset ? 0 : coinCost(costs), [id, reset, costs, raise] {
                     if (!reset) GameDataCtrl::payCost(costs, 1);
                     raise(id);
                 }});
        };
        levelUp(IslandProperty::treeNum, "treeNum", island.treeNumLv,
                [](int i) { IslandDataCtrl::AddTreeNumLv(i, 1); });
        levelUp(IslandProperty::workerNum, "workerNum", island.workerNumLv,
                [](int i) { IslandDataCtrl::AddWorkerNumLv(i, 1); });
        levelUp(IslandProperty::fruitPrice, "fruitPrice", island.fruitPriceLv,
                [](int i) { IslandDataCtrl::AddFruitPriceLv(i, 1); });

        // The stall: unlock, level up at the current star, or start again one star higher.
        auto next = ConfigExt::getIslandStall(id, island.stallLv + 1, island.stallStar);
        // A stall at level 0 is offered its unlock without the level-up test. Later levels need
        // both a next row and a passed test; when the row exists but the test fails, neither
        // branch makes an offer.
        if (island.stallLv == 0 ||
            (next && Data::isIslandPropertyCanLevelUp(id, IslandProperty::stall, island.stallLv + 1))) {
            if (next && affordable(next->levelupCosts)) {
                const auto costs = next->levelupCosts;
                out.push_back({islandStep(id, "stall", island.stallLv + 1), coinCost(costs), [id, costs] {
                                   GameDataCtrl::payCost(costs, 1);
                                   IslandDataCtrl::AddStallLv(id, 1);
                               }});
            }
        } else if (!next && island.stallLv > 0 && island.stallStar < constants.stallMaxStar) {
            // Reached when the present star has no further level and is below stallMaxStar. The
            // step costs nothing, so it is taken ahead of paid upgrades.
            out.push_back(
                {"island " + std::to_string(id) + " stall star " + std::to_string(island.stallStar + 1), 0,
                 [id] { IslandDataCtrl::AddStallStar(id, 1); }});
        }
    }
}

void GreedyPlayer::collectBoatOffers(std::vector<Offer>& out) const {
    const GameData& game = Data::gameData;
    // Boat upgrades apply to the whole fleet, so `raise` takes only the amount and no id, unlike
    // the island version.
    auto levelUp = [&](BoatProperty property, const char* name, int current, void (*raise)(int)) {
        const Config::BoatLevel* row = Config::BoatLevel::getGroupItem(name, current + 1);
        if (!row || !Data::isBoatLevelUpPassLimit(property, current + 1) || !affordable(row->costs)) return;
        // Held by value for the same reason as in the island offers: the action runs once the
        // choice is made, after this call has ended.
        const auto costs = row->costs;
        out.push_back(
            {std::string(name) + " " + std::to_string(current + 1), coinCost(costs), [costs, raise] {
                 GameDataCtrl::payCost(costs, 1);
                 raise(1);
             }});
    };
    levelUp(BoatProperty::boatSpeed, "boatSpeed", game.boatSpeedLv, GameDataCtrl::addBoatSpeedLv);
    levelUp(BoatProperty::boatmanNum, "boatmanNum", game.boatmanNumLv, GameDataCtrl::addBoatmanNumLv);
    levelUp(BoatProperty::boatmanSpeed, "boatmanSpeed", game.boatmanSpeedLv, GameDataCtrl::addBoatmanSpeedLv);

    const auto& boatCosts = Config::Const::data().boatUnlockCost;
    // The number of boats owned is also the index of the next boat's price: with 2 boats,
    // boatCosts[2] is the third entry and the offer is named "boat 3".
    const auto index = static_cast<std::size_t>(game.boatNum);
    // Once as many boats are owned as there are prices, no further boat is offered.
    if (index < boatCosts.size()) {
        const Config::IdNum_Double cost = boatCosts[index];
        // Wrapped in a list of one because affordable(), coinCost() and payCost() work on cost
        // lists.
        const std::vector<Config::IdNum_Double> costs{cost};
        if (affordable(costs))
            out.push_back({"boat " + std::to_string(game.boatNum + 1), coinCost(costs), [costs] {
                               GameDataCtrl::payCost(costs, 1);
                               GameDataCtrl::addBoatNum(1);
                           }});
    }
}
