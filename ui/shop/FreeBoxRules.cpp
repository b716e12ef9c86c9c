#include "ui/shop/FreeBoxRules.h"

#include "boost/AdDataCtrl.h"
#include "config/Config.h"
#include "framework/TimeHelper.h"

ShopCtrl::FreeBox FreeBoxRules::state(Kind kind) {
    const int id = adId(kind);
    const Config::AD* row = Config::AD::get(id);
    if (!row) return {ShopCtrl::FreeBox::State::DayLimit, 0, 0, 0};
    return ShopCtrl::freeBox(row->limit_dayCount, row->cd, AdDataCtrl::getDayAdCount(id),
                             AdDataCtrl::getDayAdPreTm(id), TimeHelper::getCurrentMilliseSecond());
}

std::optional<Config::IdNum_Double> FreeBoxRules::take(Kind kind) {
    if (state(kind).state != ShopCtrl::FreeBox::State::Ready) return std::nullopt;
    const int id = adId(kind);
    const auto reward = kind == Kind::Hero ? ShopCtrl::openFreeHeroBox()
                                           : ShopCtrl::openFreeDiamondBox(AdDataCtrl::getDayAdCount(id));
    if (reward) AdDataCtrl::addAdCount(id);
    return reward;
}
