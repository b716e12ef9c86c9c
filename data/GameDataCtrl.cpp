/*
 * Changes the player's economy in `Data::gameData` in a steady pattern: refuse what can't be done,
 * change the field, fire the event, then save. Listeners therefore already read the new value, and
 * the save comes after they have run. Costs and rewards arrive as pairs of prop id and amount;
 * `payOne` and `grantOne` pick the branch by id first and by prop type second, then go through the
 * same public operations as direct callers. A hero reward leaves through `HeroDataCtrl`, which
 * comes back to `addFragmentWithHeroId` when the hero is already owned.
 */
#include "data/GameDataCtrl.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigExt.h"
#include "config/PropId.h"
#include "data/Amounts.h"
#include "data/Data.h"
#include "data/HeroDataCtrl.h"
#include "data/StatsDataCtrl.h"
#include "engine/platform/Log.h"
#include "framework/Events.h"

namespace {

GameData& game() {
    return Data::gameData;
}

// A type text that does not parse ends as Money too. Coin and diamonds are matched by id before
// this is asked, so Money here means no branch applies.
PropType propTypeOf(int propId) {
    const Config::Prop* prop = Config::Prop::get(propId);
    if (!prop) return PropType::Money;  // unknown ids are neither paid nor granted
    return parseEnum<PropType>(prop->propType).value_or(PropType::Money);
}

// The amount becomes a double so that both pair types share one rounding path. The results of the
// use calls are dropped, so a refusal stays unseen here, and a cost of any other prop type takes
// nothing.
template <class Pair>
void payOne(const Pair& cost, double payScale) {
    const double amount = static_cast<double>(cost.num);
    if (cost.id == PropId::kDiamond) {
        GameDataCtrl::useDiamond(Amounts::wholeCount(amount, payScale));
    } else if (cost.id == PropId::kCoin) {
        GameDataCtrl::useCoin(Amounts::coinPaid(amount, payScale));
    } else if (propTypeOf(cost.id) == PropType::Fragment) {
        GameDataCtrl::useFragment(cost.id, Amounts::wholeCount(amount, payScale));
    }
}

// Read at the moment of granting, so a level gained earlier already counts. A level without a row
// gives 1.0, which leaves the coin unscaled instead of wiping it out.
double levelCoinRate() {
    const Config::UserLevel* level = Config::UserLevel::get(game().level);
    return level ? static_cast<double>(level->coinOfflineRate) : 1.0;
}

// The returned number is the rounded amount handed to the add call, for showing to the player: 3
// diamonds at scale 1.5 make 4.5, so 4 are added and 4 is returned.
template <class Pair>
double grantOne(const Pair& item, double scale, bool isCoinScale) {
    const double amount = static_cast<double>(item.num);
    if (item.id == PropId::kDiamond) {
        const int diamonds = Amounts::wholeCount(amount, scale);
        GameDataCtrl::addDiamond(diamonds);
        return diamonds;
    }
    if (item.id == PropId::kCoin) {
        const double coin = Amounts::coinGranted(amount, scale, isCoinScale ? levelCoinRate() : 1.0);
        GameDataCtrl::addCoin(coin);
        return coin;
    }
    switch (propTypeOf(item.id)) {
        case PropType::Fragment: {
            const int count = Amounts::wholeCount(amount, scale);
            GameDataCtrl::addFragment(item.id, count);
            return count;
        }
        case PropType::Active: {
            const int points = Amounts::wholeCount(amount, scale);
            Data::addTaskDayActive(points);
            return points;
        }
        // The prop id doubles as the hero id. `num` and `scale` play no part: one hero is granted,
        // and the result is 1 even if it turned into fragments.
        case PropType::Hero:
            HeroDataCtrl::addHero(item.id);
            return 1;
        default:
            return 0;  // skins and money props are not granted here
    }
}

// The pointer aims into the vector, so it is good only until the next stack is pushed. Null means
// the prop never had a stack.
Fragment* findStack(int propId) {
    for (Fragment& stack : game().heroFragmentList)
        if (stack.propId == propId) return &stack;
    return nullptr;
}

}  // namespace

void GameDataCtrl::addCoin(double num) {
    // The clamp below would not catch NaN: `std::max` returns its first argument when the
    // comparison is false, so a single NaN would stay in the balance for good.
    if (!std::isfinite(num)) {
        engine::Log::error("addCoin refused a non-finite amount");
        return;
    }
    // A negative amount takes coin away but stops at the floor: 50 with -80 leaves 0.
    game().coin = std::max(game().coin + num, 0.0);
    StatsDataCtrl::addCoinEarned(num);
    Events::trig_Changed_coin(num);
    Data::saveGameData(false);
}

bool GameDataCtrl::useCoin(double num) {
    // NaN needs its own test because `num > coin` is false for it. Paying the exact balance is
    // allowed: 100 out of 100 leaves 0.
    if (!std::isfinite(num) || num > game().coin) return false;
    game().coin = std::max(game().coin - num, 0.0);
    Events::trig_Changed_coin(-num);
    Data::saveGameData(false);
    return true;
}

void GameDataCtrl::addDiamond(int num) {
    game().diamond = Amounts::saturatingAdd(game().diamond, num);
    Events::trig_Changed_diamond(num);
    Data::saveGameData(false);
}

bool GameDataCtrl::useDiamond(int num) {
    if (game().diamond < num) return false;
    game().diamond = std::max(Amounts::saturatingAdd(game().diamond, -std::int64_t{num}), 0);
    // The day's spending is kept in the user record and counted only after the balance check has
    // passed.
    Data::userData.dayUseDiamond = Amounts::saturatingAdd(Data::userData.dayUseDiamond, num);
    Events::trig_Changed_diamond(-num);
    Data::saveGameData(false);
    return true;
}

// A prop without a stack gets one even when `num` is 0 or less, then holding 0. So a stack in the
// list does not prove that fragments are owned; look at its `num`.
void GameDataCtrl::addFragment(int propId, int num) {
    if (Fragment* stack = findStack(propId))
        stack->num = std::max(Amounts::saturatingAdd(stack->num, num), 0);
    else
        game().heroFragmentList.push_back(Fragment{propId, std::max(num, 0)});
    Events::trig_Changed_heroFragment();
    Data::saveGameData(false);
}

void GameDataCtrl::addFragmentWithHeroId(int heroId, int num) {
    const Config::Hero* hero = Config::Hero::get(heroId);
    if (!hero) {
        engine::Log::warning("addFragmentWithHeroId: no hero " + std::to_string(heroId));
        return;
    }
    addFragment(hero->fragment, num);
}

bool GameDataCtrl::useFragment(int propId, int num) {
    Fragment* stack = findStack(propId);
    if (!stack || stack->num < num) return false;
    // `num` is widened to 64 bits before its sign flips, since the smallest 32-bit value has no
    // positive counterpart. A stack paid down to 0 stays in the list.
    stack->num = std::max(Amounts::saturatingAdd(stack->num, -std::int64_t{num}), 0);
    Events::trig_Changed_heroFragment();
    Data::saveGameData(false);
    return true;
}

// Each pair that is paid fires its own event and saves on its own. If an id occurs twice, the
// second pair is checked against what the first one left.
void GameDataCtrl::payCost(const std::vector<Config::IdNum_Double>& costs, double payScale) {
    for (const auto& cost : costs) payOne(cost, payScale);
}
void GameDataCtrl::payCost(const std::vector<Config::IdNum>& costs, double payScale) {
    for (const auto& cost : costs) payOne(cost, payScale);
}
void GameDataCtrl::payCost(const Config::IdNum_Double& cost, double payScale) {
    payOne(cost, payScale);
}
void GameDataCtrl::payCost(const Config::IdNum& cost, double payScale) {
    payOne(cost, payScale);
}

// One `scale` applies to every pair, while `isCoinScale` affects coin alone. The granted amounts
// are dropped here; use the single-pair overload to show them.
void GameDataCtrl::addReward(const std::vector<Config::IdNum_Double>& rewards, double scale,
                             bool isCoinScale) {
    for (const auto& item : rewards) grantOne(item, scale, isCoinScale);
}
void GameDataCtrl::addReward(const std::vector<Config::IdNum>& rewards, double scale, bool isCoinScale) {
    for (const auto& item : rewards) grantOne(item, scale, isCoinScale);
}
double GameDataCtrl::addReward(const Config::IdNum_Double& item, double scale, bool isCoinScale) {
    return grantOne(item, scale, isCoinScale);
}
double GameDataCtrl::addReward(const Config::IdNum& item, double scale, bool isCoinScale) {
    return grantOne(item, scale, isCoinScale);
}

// Experience piles up without raising the level; the caller decides when to call `addUserLevel`.
void GameDataCtrl::addExp(int num) {
    game().exp = Amounts::saturatingAdd(game().exp, num);
    Events::trig_Changed_exp();
    Data::saveGameData(false);
}

void GameDataCtrl::addUserLevel(int num) {
    // Experience beyond the level's need is not carried over. Its event fires before the level
    // changes, so a listener sees 0 experience with the old level first, then the new level.
    game().exp = 0;
    Events::trig_Changed_exp();
    game().level = Amounts::saturatingAdd(game().level, num);
    Events::trig_Changed_level();
    Data::saveGameData(true);
}

float GameDataCtrl::boatMoveSpeedAt(int boatSpeedLv) {
    // A level without a row adds nothing and leaves the bare base speed.
    const Config::BoatLevel* row = ConfigExt::getBoatSpeedLv(boatSpeedLv);
    const float added = row ? row->propertyValue : 0.0f;
    return added + static_cast<float>(Config::Const::data().boatBaseSpeed);
}

void GameDataCtrl::addBoatSpeedLv(int num) {
    game().boatSpeedLv = Amounts::saturatingAdd(game().boatSpeedLv, num);
    // The running speed is derived from the level and must be recomputed before the event, or
    // listeners would still read the old one.
    Data::runTimeData.boatMoveSpeed = boatMoveSpeedAt(game().boatSpeedLv);
    Events::trig_Changed_boatSpeed();
    Data::saveGameData(false);
}

void GameDataCtrl::addBoatmanNumLv(int num) {
    game().boatmanNumLv = Amounts::saturatingAdd(game().boatmanNumLv, num);
    Events::trig_Changed_boatmannum();
    Data::saveGameData(false);
}

void GameDataCtrl::addBoatmanSpeedLv(int num) {
    game().boatmanSpeedLv = Amounts::saturatingAdd(game().boatmanSpeedLv, num);
    Events::trig_Changed_boatmanSpeed();
    Data::saveGameData(false);
}

bool GameDataCtrl::addSkin(int skinId) {
    auto& skins = game().skinList;
    if (std::find(skins.begin(), skins.end(), skinId) != skins.end()) return false;
    skins.push_back(skinId);
    Events::trig_Changed_skinList();
    Data::saveGameData(true);
    return true;
}

void GameDataCtrl::setCurrentSkin(int skinId) {
    game().currentSkin = skinId;
    Events::trig_Changed_currentSkin();
    Data::saveGameData(false);
}

bool GameDataCtrl::openIsland(const IslandData& data) {
    // Keeps one record per island id. The push below may move the list, so pointers from
    // `Data::getIslandData` must be fetched again afterwards.
    if (Data::getIslandData(data.id)) return false;
    game().islandList.push_back(data);
    Events::trig_Changed_islandList();
    Data::saveGameData(false);
    return true;
}

void GameDataCtrl::addBoatNum(int num) {
    game().boatNum = Amounts::saturatingAdd(game().boatNum, num);
    Events::trig_Changed_boatNum();
    Data::saveGameData(true);
}
