/*
 * Works out the figures behind the level-up and missing-coin offers from the `UserLevel` row of
 * the player's level and the row after it. The functions keep no state and read `Data::gameData`
 * at each call, so an answer holds only until level or experience changes. Only `claimLevelUp`
 * changes the game data; it does not look at experience, so its caller asks `canLevelUp` first.
 */
#include "ui/level/LevelRules.h"

#include <algorithm>
#include <cmath>

#include "config/Config.h"
#include "config/PropId.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/GameDataCtrl.h"
#include "framework/StrHelper.h"

namespace level_rules {

std::vector<Config::IdNum_Double> nextLevelRewards() {
    const Config::UserLevel* next = Config::UserLevel::get(Data::gameData.level + 1);
    return next ? next->levelUpReward : std::vector<Config::IdNum_Double>{};
}

bool canLevelUp() {
    const Config::UserLevel* current = Config::UserLevel::get(Data::gameData.level);
    const Config::UserLevel* next = Config::UserLevel::get(Data::gameData.level + 1);
    // The `exp > 0` test keeps a row with a threshold of 0 from counting as a full bar, since 0 >=
    // 0 would pass.
    return current && next && current->exp > 0 && Data::gameData.exp >= current->exp;
}

std::vector<ShownReward> claimLevelUp(double factor) {
    if (!Config::UserLevel::get(Data::gameData.level + 1)) return {};
    // Read before the level goes up: afterwards `level + 1` would name the row after the one being
    // claimed.
    const std::vector<Config::IdNum_Double> rewards = nextLevelRewards();
    GameDataCtrl::addUserLevel(1);
    GameDataCtrl::addReward(rewards, factor, false);
    std::vector<ShownReward> shown;
    bool coinBurst = false, diamondBurst = false;
    for (const Config::IdNum_Double& reward : rewards) {
        ShownReward line{reward.id, reward.num * factor};
        const Config::Prop* prop = Config::Prop::get(reward.id);
        if (prop && prop->propType == enumName(PropType::Hero)) {
            line.hero = true;
            line.amount = 1;  // a hero is one hero, doubled or not
        } else if (reward.id == PropId::kCoin && !coinBurst) {
            line.burst = coinBurst = true;
        } else if (reward.id == PropId::kDiamond && !diamondBurst) {
            line.burst = diamondBurst = true;
        }
        shown.push_back(line);
    }
    return shown;
}

int diamondsForMissingCoin(double missingCoin) {
    const Config::UserLevel* row = Config::UserLevel::get(Data::gameData.level);
    const double rate = row ? static_cast<double>(row->exchangeCoin) : 0;
    if (rate <= 0 || !std::isfinite(missingCoin) || missingCoin <= 0) return 1;
    // With a rate of 300, 301 missing coin gives ceil(1.003) = 2 diamonds.
    const double diamonds = std::ceil(missingCoin / rate);
    // Compared while still a double, because casting a value beyond the range of int is undefined.
    if (diamonds >= 2147483647.0) return 2147483647;
    return std::max(1, static_cast<int>(diamonds));
}

std::string diamondPriceLabel(int diamonds) {
    if (diamonds < 100) return "  " + std::to_string(diamonds);
    return StrHelper::num2str_5(diamonds);
}

bool costsHoldDiamonds(const std::vector<Config::IdNum_Double>& costs) {
    return std::any_of(costs.begin(), costs.end(),
                       [](const Config::IdNum_Double& c) { return c.id == PropId::kDiamond && c.num > 0; });
}

}  // namespace level_rules
