/*
 * Decides what a tap in the boat and skin panels may do, and changes the game data when it is
 * allowed. The try methods check first and write last, so a refusal leaves the data untouched;
 * their `PanelOutcome` tells the panel what to do next. Levels, prices and ownership are read from
 * `Data` and `Config` at each call, so nothing here can go stale between taps. The coin shortfall
 * is the one case that hands back a callback to finish the purchase later.
 */
#include "ui/boat/BoatPanelRules.h"

#include <algorithm>

#include "config/ConfigExt.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"

namespace {

// One positive entry with id 2 is enough. A price of 500 of id 1 plus 10 of id 2 counts as a
// diamond price, even if the other currency is the one that falls short.
bool hasDiamonds(const std::vector<Config::IdNum_Double>& costs) {
    return std::any_of(costs.begin(), costs.end(), [](const auto& c) { return c.id == 2 && c.num > 0; });
}

// The value passes through a float, which holds every whole number exactly only up to 16,777,216.
std::string whole(double value) {
    return ConfigExt::wholeNumberText(static_cast<float>(value));
}

bool isSoldFor(const Config::Skin& skin, int propId) {
    return skin.getWay == "Cost" && ExtConfig::GetNumById(skin.costs, propId) > 0;
}

}  // namespace

int BoatPanelRules::level(BoatProperty property) {
    switch (property) {
        case BoatProperty::boatSpeed:
            return Data::gameData.boatSpeedLv;
        case BoatProperty::boatmanNum:
            return Data::gameData.boatmanNumLv;
        case BoatProperty::boatmanSpeed:
            return Data::gameData.boatmanSpeedLv;
    }
    return 0;
}

int BoatPanelRules::maxLevel(BoatProperty property) {
    switch (property) {
        case BoatProperty::boatSpeed:
            return ConfigExt::getBoatSpeedMaxLv();
        case BoatProperty::boatmanNum:
            return ConfigExt::getBoatmanNumMaxLv();
        case BoatProperty::boatmanSpeed:
            return ConfigExt::getBoatmanSpeedMaxLv();
    }
    return 0;
}

const Config::BoatLevel* BoatPanelRules::row(BoatProperty property, int lv) {
    // The enumerator's name is the group key, so renaming one without its table group breaks the
    // lookup. Callers treat a null row for `lv + 1` as the top level reached.
    return Config::BoatLevel::getGroupItem(enumName(property), lv);
}

BoatRowView BoatPanelRules::propertyRow(BoatProperty property) {
    BoatRowView view;
    const Config::Language& texts = Config::Language::data();
    const int lv = level(property);
    const Config::BoatLevel* now = row(property, lv);
    const Config::BoatLevel* next = row(property, lv + 1);
    const double current = now ? now->propertyValue : 0;
    // The missing next row decides that the property is maxed, not `maxLevel`, which only scales
    // the bar.
    if (!next) {
        view.max = true;
        view.bar = 1;
        view.value = whole(current);
        return view;
    }
    const std::string& format = property == BoatProperty::boatSpeed    ? texts.BoatPanel_value_boatMoveSpeed
                                : property == BoatProperty::boatmanNum ? texts.BoatPanel_value_boatmanNum
                                                                       : texts.BoatPanel_value_boatmanSpeed;
    view.value = ExtConfig::JoinArgs(format, {whole(current), whole(next->propertyValue)});
    view.costs = next->costs;
    // The same two conditions that `tryUpgrade` checks, so a grey button is one whose tap would
    // not upgrade. Costs and limit belong to the level being bought: at level 3 they are those of
    // level 4.
    view.grey = !Data::isCostsEnough(view.costs, 1) || !Data::isBoatLevelUpPassLimit(property, lv + 1);
    const int top = maxLevel(property);
    // Level 3 of 10 fills 0.3 of the bar. A top level of 0 gives a full bar instead of a division
    // by zero.
    view.bar = top > 0 ? std::clamp(static_cast<float>(lv) / static_cast<float>(top), 0.0f, 1.0f) : 1.0f;
    return view;
}

PanelOutcome BoatPanelRules::tryUpgrade(BoatProperty property) {
    const int lv = level(property);
    const Config::BoatLevel* next = row(property, lv + 1);
    if (!next) return PanelOutcome::refused();
    if (!Data::isCostsEnough(next->costs, 1)) {
        if (hasDiamonds(next->costs)) return PanelOutcome::diamondLess();
        return PanelOutcome::showTip(ConfigExt::getCostsLessTip(next->costs));
    }
    if (!Data::isBoatLevelUpPassLimit(property, lv + 1)) {
        // A limit without a description of its own falls back to the general text, so the tip is
        // not blank.
        std::string text = Data::getBoatLevelUpLimitDesc(property, lv + 1);
        if (text.empty()) text = Config::Language::data().BoatPanel_tip_limitLevelUp;
        return PanelOutcome::showTip(std::move(text));
    }
    // Every check has passed by now. The row was fetched before the level changes, so the price
    // paid is the one that was checked.
    GameDataCtrl::payCost(next->costs, 1);
    switch (property) {
        case BoatProperty::boatSpeed:
            GameDataCtrl::addBoatSpeedLv(1);
            break;
        case BoatProperty::boatmanNum:
            GameDataCtrl::addBoatmanNumLv(1);
            break;
        case BoatProperty::boatmanSpeed:
            GameDataCtrl::addBoatmanSpeedLv(1);
            break;
    }
    return PanelOutcome::done();
}

PanelOutcome BoatPanelRules::tryBuyBoat(int slot) {
    const auto& prices = Config::Const::data().boatUnlockCost;
    // With 2 boats owned, slots 0 and 1 are refused silently, slot 2 can be bought, and slot 3
    // gets the tip to buy the previous boat first.
    if (slot < 0 || slot >= static_cast<int>(prices.size()) || slot < Data::gameData.boatNum)
        return PanelOutcome::refused();
    if (slot != Data::gameData.boatNum)
        return PanelOutcome::showTip(Config::Language::data().BoatPanel_tip_buyPreBoat);
    const Config::IdNum_Double price = prices[static_cast<std::size_t>(slot)];
    if (Data::isCostsEnough(price, 1)) {
        GameDataCtrl::payCost(price, 1);
        GameDataCtrl::addBoatNum(1);
        return PanelOutcome::done();
    }
    if (price.id == 2) return PanelOutcome::diamondLess();
    // The fleet size is captured by value and acts as the guard. Tapped with 2 boats, the first
    // call makes it 3; a second call sees 3 against 2 and returns false.
    const int fleetAtTap = Data::gameData.boatNum;
    return PanelOutcome::coinLess(Data::isCostsEnoughNum(price, 1), [fleetAtTap] {
        if (Data::gameData.boatNum != fleetAtTap) return false;
        GameDataCtrl::addBoatNum(1);
        return true;
    });
}

bool BoatPanelRules::ownsSkin(int skinId) {
    const auto& owned = Data::gameData.skinList;
    return std::find(owned.begin(), owned.end(), skinId) != owned.end();
}

std::vector<int> BoatPanelRules::skinOrder() {
    // Pointers are sorted rather than the rows, so the config table keeps its order.
    std::vector<const Config::Skin*> skins;
    for (const Config::Skin& skin : Config::data->Skin) skins.push_back(&skin);
    const int current = Data::gameData.currentSkin;
    // Each key is "comes first"; ids settle what the keys leave equal, so the order is total.
    const auto key = [current](const Config::Skin* s) {
        // False sorts before true, hence the negations. Neither skin being current, an owned skin
        // 5 gives (true, false, ...) and an unowned skin 3 gives (true, true, ...), so 5 comes
        // first despite its higher id.
        return std::make_tuple(s->id != current, !ownsSkin(s->id), !isSoldFor(*s, 2), !isSoldFor(*s, 1),
                               s->getWay != "Task", s->id);
    };
    std::stable_sort(skins.begin(), skins.end(),
                     [&](const auto* a, const auto* b) { return key(a) < key(b); });
    std::vector<int> ids;
    for (const auto* skin : skins) ids.push_back(skin->id);
    return ids;
}

PanelOutcome BoatPanelRules::tryBuySkin(int skinId) {
    const Config::Skin* skin = Config::Skin::get(skinId);
    if (!skin || skin->getWay != "Cost") return PanelOutcome::refused();
    if (!Data::isCostsEnough(skin->costs, 1)) {
        if (hasDiamonds(skin->costs)) return PanelOutcome::diamondLess();
        return PanelOutcome::showTip(Config::Language::data().tips_costLess);
    }
    if (ownsSkin(skinId)) return PanelOutcome::refused();
    GameDataCtrl::payCost(skin->costs, 1);
    // Ownership is added before the skin is made current, so the current skin is never one the
    // player lacks.
    GameDataCtrl::addSkin(skinId);
    GameDataCtrl::setCurrentSkin(skinId);
    return PanelOutcome::done();
}

bool BoatPanelRules::useSkin(int skinId) {
    if (!ownsSkin(skinId)) return false;
    GameDataCtrl::setCurrentSkin(skinId);
    return true;
}
