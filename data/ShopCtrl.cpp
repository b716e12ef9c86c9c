/*
 * Opens the shop's free and paid boxes from their configuration rows and grants what they hold.
 * `freeBox` only works out a box's state; the methods that open free boxes neither ask it nor
 * count the opening, so that is left to the caller. Purchases take the diamonds in `refusePayment`
 * before granting, so each first turns a row that could pay nothing into null, which is refused as
 * unavailable with nothing charged.
 */
#include "data/ShopCtrl.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "config/Config.h"
#include "config/ExtConfig.h"
#include "data/Amounts.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"

namespace {

constexpr int kDiamondPropId = 2;
constexpr int kCoinPropId = 1;
constexpr std::string_view kCoinBoxPrefix = "Gold_";

// The reward is already added when this returns, so callers must only report it. They also make
// sure that `pool` is not empty.
Config::IdNum_Double drawAndGrant(const std::vector<Config::IdNumValue>& pool) {
    const Config::IdNumValue drawn = ExtConfig::GetRandomItemWithWeight(pool, GameServices::get().random());
    const Config::IdNum_Double item{drawn.id, static_cast<double>(drawn.num)};
    GameDataCtrl::addReward(item, 1, false);
    return item;
}

Config::IdNum_Double diamonds(const Config::Shop& row) {
    return {kDiamondPropId, static_cast<double>(ShopCtrl::price(&row))};
}

/// Checks and pays the row's diamond price; the result when it cannot.
std::optional<ShopCtrl::Result> refusePayment(const Config::Shop* row) {
    if (!row) return ShopCtrl::Result::Unavailable;
    if (!Data::isCostsEnough(diamonds(*row))) return ShopCtrl::Result::DiamondLess;
    GameDataCtrl::payCost(diamonds(*row));
    return std::nullopt;
}

}  // namespace

ShopCtrl::FreeBox ShopCtrl::freeBox(int limit, int takenToday, double cooldownLeft) {
    FreeBox box;
    box.limit = limit;
    // A limit of 3 with 5 already taken leaves 0, not -2.
    box.left = std::max(0, limit - takenToday);
    // The day limit wins over a running cooldown, since waiting would not open the box.
    if (box.left == 0) {
        box.state = FreeBox::State::DayLimit;
        return box;
    }
    if (cooldownLeft > 0) {
        box.state = FreeBox::State::CoolingDown;
        // Rounded up, so 0.2 seconds left counts as 1 and a cooling box never reports 0.
        box.coolSeconds = static_cast<std::int64_t>(std::ceil(cooldownLeft));
    }
    return box;
}

std::optional<Config::IdNum_Double> ShopCtrl::openFreeHeroBox() {
    const Config::Shop* row = Config::Shop::get(kFreeHeroBoxRow);
    if (!row || row->prop_pool.empty()) return std::nullopt;
    return drawAndGrant(row->prop_pool);
}

std::optional<Config::IdNum_Double> ShopCtrl::openFreeDiamondBox(int takenToday) {
    const Config::Shop* row = Config::Shop::get(kFreeDiamondBoxRow);
    if (!row || row->props.empty()) return std::nullopt;
    // The count taken so far picks the next reward: 0 gives the first, and a negative count is
    // treated as 0. With 7 rewards, a count of 9 falls back to index 6, the last.
    std::size_t at = static_cast<std::size_t>(std::max(0, takenToday));
    if (at >= row->props.size()) {
        engine::Log::warning("the free diamond box row holds " + std::to_string(row->props.size()) +
                             " rewards; box " + std::to_string(at + 1) + " pays the last");
        at = row->props.size() - 1;
    }
    const Config::IdNum_Double item = row->props[at];
    GameDataCtrl::addReward(item, 1, false);
    return item;
}

ShopCtrl::Purchase ShopCtrl::buyDiamondHeroBox() {
    const Config::Shop* row = Config::Shop::get(kDiamondHeroBoxRow);
    if (row && row->prop_pool.empty()) row = nullptr;
    if (auto refused = refusePayment(row)) return {*refused, {}};
    return {Result::Done, {drawAndGrant(row->prop_pool)}};
}

ShopCtrl::Purchase ShopCtrl::buyTenDrawBox() {
    const Config::Shop* row = Config::Shop::get(kTenDrawBoxRow);
    if (row && row->prop_pool.empty()) row = nullptr;
    if (auto refused = refusePayment(row)) return {*refused, {}};
    Purchase done{Result::Done, {}};
    // All draws but the last use the main pool; the last uses the sub pool, or the main one again
    // when the sub pool is empty.
    for (std::size_t i = 0; i + 1 < kTenDrawCount; ++i) done.rewards.push_back(drawAndGrant(row->prop_pool));
    done.rewards.push_back(drawAndGrant(row->prop_pool_sub.empty() ? row->prop_pool : row->prop_pool_sub));
    return done;
}

std::vector<const Config::Shop*> ShopCtrl::coinBoxRows() {
    std::vector<const Config::Shop*> rows;
    if (!Config::data) return rows;
    // Rows keep their configuration order, and the `index` of the coin box methods counts along
    // it.
    for (const Config::Shop& row : Config::data->Shop)
        if (std::string_view(row.shopId).substr(0, kCoinBoxPrefix.size()) == kCoinBoxPrefix)
            rows.push_back(&row);
    return rows;
}

double ShopCtrl::coinBoxCoin(std::size_t index) {
    const auto rows = coinBoxRows();
    if (index >= rows.size()) return 0;
    double coin = 0;
    for (const auto& pair : rows[index]->props)
        if (pair.id == kCoinPropId) coin += pair.num;
    const Config::UserLevel* level = Config::UserLevel::get(Data::gameData.level);
    // The row's coins are multiplied by the level's `Gold`: 3 times 150.5 gives 451. A level
    // without a row gives 0, which `buyCoinBox` treats as unavailable.
    return std::trunc(coin * (level ? level->Gold : 0));
}

ShopCtrl::Purchase ShopCtrl::buyCoinBox(std::size_t index) {
    const auto rows = coinBoxRows();
    const Config::Shop* row = index < rows.size() ? rows[index] : nullptr;
    const double coin = coinBoxCoin(index);
    if (row && coin <= 0) row = nullptr;
    if (auto refused = refusePayment(row)) return {*refused, {}};
    const Config::IdNum_Double item{kCoinPropId, coin};
    GameDataCtrl::addReward(item, 1, false);
    return {Result::Done, {item}};
}

// `diamonds` charges through this too, so the price asked and the price paid are the same whole
// number.
int ShopCtrl::price(const Config::Shop* row) {
    return row ? Amounts::truncToInt(row->price) : 0;
}
