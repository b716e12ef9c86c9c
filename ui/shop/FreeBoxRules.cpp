#include "ui/shop/FreeBoxRules.h"

#include "boost/AdDataCtrl.h"
#include "config/Config.h"

ShopCtrl::FreeBox FreeBoxRules::state(Kind kind) {
    const int id = adId(kind);
    const Config::AD* row = Config::AD::get(id);
    if (!row) return {ShopCtrl::FreeBox::State::DayLimit, 0, 0, 0};
    // The home screen's shop dot asks AdDataCtrl::isAvailable: the same count and the same
    // cooldown, so the dot and the shop never disagree, whatever the device's clock does.
    return ShopCtrl::freeBox(row->limit_dayCount, AdDataCtrl::getDayAdCount(id),
                             AdDataCtrl::cooldownLeft(id));
}

std::optional<Config::IdNum_Double> FreeBoxRules::take(Kind kind) {
    if (state(kind).state != ShopCtrl::FreeBox::State::Ready) return std::nullopt;
    const int id = adId(kind);
    const auto reward = kind == Kind::Hero ? ShopCtrl::openFreeHeroBox()
                                           : ShopCtrl::openFreeDiamondBox(AdDataCtrl::getDayAdCount(id));
    if (reward) AdDataCtrl::addAdCount(id);
    return reward;
}
