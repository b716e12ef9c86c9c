/*
 * Turns raw configuration rows into the answers game code asks for: level rows, maximum levels,
 * scaled stall values, description texts, price parts and a weighted hero draw. It keeps no state;
 * each call goes to the published root through the Config lookups, so results follow the current
 * document and language. Maximum levels are group sizes, which is right only while levels run from
 * 1 without gaps, the condition ConfigCheck tests. Descriptions are built by choosing number texts
 * according to the buff type and joining them with a language text.
 */
#include "config/ConfigExt.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "config/ExtConfig.h"
#include "config/PropId.h"
#include "engine/platform/Random.h"

namespace {

// The level is tested first, so that even a row stored with level 0 or below is not returned.
const Config::IslandLevel* islandLevel(int islandId, std::string_view property, int lv) {
    if (lv <= 0) return nullptr;
    return Config::IslandLevel::getGroupItem(islandId, property, lv);
}

int islandMaxLevel(int islandId, std::string_view property) {
    return static_cast<int>(Config::IslandLevel::getGroup(islandId, property).size());
}

int boatMaxLevel(std::string_view property) {
    return static_cast<int>(Config::BoatLevel::getGroup(property).size());
}

// Later pairs overwrite earlier ones instead of adding up: coin pairs of 50 and 20 give 20, not
// 70. The result has the pair's own number type, so one template serves both the int and the
// double lists.
template <class Pair>
auto lastAmountOf(const std::vector<Pair>& props, int id) -> decltype(Pair{}.num) {
    decltype(Pair{}.num) amount = 0;
    for (const Pair& pair : props)
        if (pair.id == id) amount = pair.num;
    return amount;
}

// An id without a Prop row counts as not a fragment.
bool isFragment(int propId) {
    const Config::Prop* prop = Config::Prop::get(propId);
    return prop && prop->propType == "Fragment";
}

// Each amount is made whole by ToInt on its own before it is added, so fractions of separate pairs
// are not summed. Int amounts pass through double to share the same path.
template <class Pair, class Counts>
int sumWholeAmounts(const std::vector<Pair>& props, Counts counts) {
    int sum = 0;
    for (const Pair& pair : props)
        if (counts(pair.id))
            sum += ExtConfig::ToInt(Config::IdNum_Double{pair.id, static_cast<double>(pair.num)}).num;
    return sum;
}

template <class Pair>
const std::string& costsLessTip(const std::vector<Pair>& costs) {
    bool coin = false, diamond = false, fragment = false;
    for (const Pair& pair : costs) {
        if (pair.id == PropId::kCoin) {
            coin = true;
        } else if (pair.id == PropId::kDiamond) {
            diamond = true;
        } else if (isFragment(pair.id)) {
            fragment = true;
        }
    }
    // Other props set no flag, so an empty price or one of unrelated props also ends here with the
    // coin tip. Two or more of the three kinds match none of the single-kind tests and get the
    // general tip.
    if (!diamond && !fragment) return Config::Language::Get("tips_coinLess");
    if (!coin && !fragment) return Config::Language::Get("tips_diamondLess");
    if (!coin && !diamond) return Config::Language::Get("tips_fragmentLess");
    return Config::Language::Get("tips_costLess");
}

float percent(float value) {
    return value * 100.0f;
}
// A price buff is shown as the resulting price, not the increase: 0.5 becomes 150 here but 50 in
// percent.
float pricePercent(float value) {
    return value * 100.0f + 100.0f;
}

// The description arguments of one buff row, by its type.
std::vector<std::string> buffArgs(const Config::Buff& row) {
    const std::string& type = row.type;
    if (type == "fruitPrice") return {ConfigExt::wholeNumberText(pricePercent(row.value))};
    if (type == "fruitGrowupSpeed" || type == "manSpeed" || type == "boatSpeed" || type == "boatmanSpeed" ||
        type == "boxPrice" || type == "boatCd" || type == "sellRateAward")
        return {ConfigExt::wholeNumberText(percent(row.value))};
    // The only type with two arguments, value first and then rate; its language text has to take
    // them in that order.
    if (type == "sellRatePriceScale")
        return {ConfigExt::wholeNumberText(percent(row.value)),
                ConfigExt::wholeNumberText(percent(row.rate))};
    // fruitNum, intervalAward, boatmanNum, manHitNum and any other type.
    return {ConfigExt::generalText(row.value)};
}

// The level-to-level arguments follow the first row's type for both rows.
std::vector<std::string> buffLevelUpArgs(const Config::Buff& now, const Config::Buff& next) {
    // Works on a copy because next is a row of the shared table. Using one type for both rows
    // gives both halves the same number and form of arguments: fruitPrice going from 0.5 to 0.75
    // yields "150" and "175".
    Config::Buff nextAsNow = next;
    nextAsNow.type = now.type;
    std::vector<std::string> args = buffArgs(now);
    for (std::string& arg : buffArgs(nextAsNow)) args.push_back(std::move(arg));
    return args;
}

}  // namespace

const Config::IslandLevel* ConfigExt::getIslandTreeNum(int islandId, int lv) {
    return islandLevel(islandId, "treeNum", lv);
}
const Config::IslandLevel* ConfigExt::getIslandWorkerNum(int islandId, int lv) {
    return islandLevel(islandId, "workerNum", lv);
}
const Config::IslandLevel* ConfigExt::getIslandFruitPrice(int islandId, int lv) {
    return islandLevel(islandId, "fruitPrice", lv);
}

// Costs and value are multiplied by their rate raised to the star count. With a cost rate of 2 and
// 3 stars, a cost of 100 becomes 800; 0 stars give a factor of 1 and leave the row's numbers as
// they are.
std::optional<Config::IslandLevel> ConfigExt::getIslandStall(int islandId, int stallLv, int star) {
    const Config::IslandLevel* row = islandLevel(islandId, "stall", stallLv);
    const Config::Reset* reset = Config::Reset::getGroupItem(islandId, "stall");
    if (!row || !reset) return std::nullopt;
    // Filled in as a separate row so that the table keeps its unscaled numbers for the next call.
    Config::IslandLevel scaled;
    scaled.id = row->id;
    scaled.islandId = row->islandId;
    scaled.property = row->property;
    scaled.level = row->level;
    const double costFactor = std::pow(reset->resetCostRate, static_cast<float>(star));
    for (const auto& cost : row->levelupCosts)
        scaled.levelupCosts.push_back({cost.id, cost.num * costFactor});
    scaled.propertyValue = row->propertyValue * std::pow(reset->resetAddRate, static_cast<float>(star));
    return scaled;
}

float ConfigExt::getIslandStallAddValue(int islandId, int lv, int star) {
    auto stall = getIslandStall(islandId, lv, star);
    return stall ? static_cast<float>(stall->propertyValue) : 0.0f;
}

int ConfigExt::getIslandTreeNumMaxLv(int islandId) {
    return islandMaxLevel(islandId, "treeNum");
}
int ConfigExt::getIslandWorkerNumMaxLv(int islandId) {
    return islandMaxLevel(islandId, "workerNum");
}
int ConfigExt::getIslandFruitPriceMaxLv(int islandId) {
    return islandMaxLevel(islandId, "fruitPrice");
}
int ConfigExt::getIslandStallMaxLv(int islandId) {
    return islandMaxLevel(islandId, "stall");
}

// The boat getters pass lv on without the test that islandLevel makes, so a level of 0 gives
// nullptr only because no row carries it.
const Config::BoatLevel* ConfigExt::getBoatSpeedLv(int lv) {
    return Config::BoatLevel::getGroupItem("boatSpeed", lv);
}
const Config::BoatLevel* ConfigExt::getBoatmanNumLv(int lv) {
    return Config::BoatLevel::getGroupItem("boatmanNum", lv);
}
const Config::BoatLevel* ConfigExt::getBoatmanSpeedLv(int lv) {
    return Config::BoatLevel::getGroupItem("boatmanSpeed", lv);
}
int ConfigExt::getBoatSpeedMaxLv() {
    return boatMaxLevel("boatSpeed");
}
int ConfigExt::getBoatmanNumMaxLv() {
    return boatMaxLevel("boatmanNum");
}
int ConfigExt::getBoatmanSpeedMaxLv() {
    return boatMaxLevel("boatmanSpeed");
}

// A hero without cost rows has a maximum level of 0.
int ConfigExt::getHeroMaxLv(int heroId) {
    return static_cast<int>(Config::HeroLevelUpCost::getGroup(heroId).size());
}

std::string ConfigExt::getBuffDesc(int buffId, int heroLv) {
    const Config::Buff* row = Config::Buff::getGroupItem(buffId, heroLv);
    if (!row) return {};
    return ExtConfig::JoinArgs(Config::Language::Get(row->desc_mix), buffArgs(*row));
}

std::string ConfigExt::getBuffDesc_levelUp(int buffId, int heroLv) {
    const Config::Buff* now = Config::Buff::getGroupItem(buffId, heroLv);
    const Config::Buff* next = Config::Buff::getGroupItem(buffId, heroLv + 1);
    // At the last level there is no next row, so the single-level text is used; if the current row
    // is missing too, that call returns an empty string.
    if (!now || !next) return getBuffDesc(buffId, heroLv);
    return ExtConfig::JoinArgs(Config::Language::Get(now->desc_txt), buffLevelUpArgs(*now, *next));
}

double ConfigExt::getCoinFromProps(const std::vector<Config::IdNum_Double>& props) {
    return lastAmountOf(props, PropId::kCoin);
}
int ConfigExt::getCoinFromProps(const std::vector<Config::IdNum>& props) {
    return lastAmountOf(props, PropId::kCoin);
}
double ConfigExt::getDiamondFromProps(const std::vector<Config::IdNum_Double>& props) {
    return lastAmountOf(props, PropId::kDiamond);
}
int ConfigExt::getDiamondFromProps(const std::vector<Config::IdNum>& props) {
    return lastAmountOf(props, PropId::kDiamond);
}

int ConfigExt::getFragmentNum(const std::vector<Config::IdNum_Double>& props) {
    return sumWholeAmounts(props, isFragment);
}
int ConfigExt::getFragmentNum(const std::vector<Config::IdNum>& props) {
    return sumWholeAmounts(props, isFragment);
}
// Compares ids without consulting the Prop table, so it sums any prop asked for, fragment or not.
int ConfigExt::getFragmentNum(const std::vector<Config::IdNum_Double>& props, int fragmentId) {
    return sumWholeAmounts(props, [&](int id) { return id == fragmentId; });
}
int ConfigExt::getFragmentNum(const std::vector<Config::IdNum>& props, int fragmentId) {
    return sumWholeAmounts(props, [&](int id) { return id == fragmentId; });
}

const std::string& ConfigExt::getCostsLessTip(const std::vector<Config::IdNum_Double>& costs) {
    return costsLessTip(costs);
}
const std::string& ConfigExt::getCostsLessTip(const std::vector<Config::IdNum>& costs) {
    return costsLessTip(costs);
}

int ConfigExt::getRandomHeroWithWeight(engine::Random& random) {
    const std::vector<Config::Hero>& heroes = Config::data->Hero;
    if (heroes.empty()) return 0;
    int sum = 0;
    for (const auto& hero : heroes) sum += hero.weight;
    // The loop gives each hero a span as wide as its weight. With weights 1, 3 and 6, r = 3 is not
    // below 1 but is below 4, so the second hero is chosen; a weight of 0 is never picked here.
    const int r = random.range(0, sum);
    int running = 0;
    for (const auto& hero : heroes) {
        running += hero.weight;
        if (r < running) return hero.id;
    }
    // Reached when no running total exceeds r, as when all weights are 0 and r is 0; the hero is
    // then drawn by position, without weights.
    return heroes[static_cast<std::size_t>(random.range(0, static_cast<int>(heroes.size())))].id;
}

std::string ConfigExt::wholeNumberText(float value) {
    const double rounded = std::round(static_cast<double>(value));  // halves away from zero
    // Converting a double that long long cannot hold is undefined, so infinities, NaN and values
    // beyond 9.0e18, just under the type's limit, are printed directly. The largest float has 39
    // digits, which fits the buffer.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 9.0e18) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
        return buffer;
    }
    return std::to_string(static_cast<long long>(rounded));
}

std::string ConfigExt::generalText(float value) {
    char buffer[32];
    // Seven digits hide the float's rounding noise: 0.1f prints as 0.1. Larger whole numbers
    // switch to exponent form, so 12345678 becomes 1.234568e+07.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}
