/*
 * Runs the two panels that offer a way out when coin or diamonds are short, with the advert grant
 * and the common buttons kept in `shortfall_offer`. An opener of the coin panel calls
 * `lessCoinNum` next, as it sets the price that `affordable` and `onClickDiamond` work with.
 * Paying takes the diamonds at once but leaves the attempted action to the end of the close. Both
 * panels use one advert id and therefore share one daily count.
 */
#include "ui/level/Pre_CoinLess.h"

#include "boost/AdDataCtrl.h"
#include "boost/AdService.h"
#include "config/Config.h"
#include "config/PropId.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "framework/StrHelper.h"
#include "ui/Panels.h"
#include "ui/RewardShowAni.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/level/LevelRules.h"

namespace shortfall_offer {

int advertDiamonds() {
    const Config::AD* row = Config::AD::get(Pre_CoinLess::kAdId);
    return row ? static_cast<int>(row->value) : 0;
}

bool advertUnderDailyLimit() {
    const Config::AD* row = Config::AD::get(Pre_CoinLess::kAdId);
    // With a limit of 3, counts 0, 1 and 2 pass and 3 does not; without a table row there is no
    // advert to take.
    return row && AdDataCtrl::getDayAdCount(Pre_CoinLess::kAdId) < row->limit_dayCount;
}

// Does not test the daily limit itself: both advert callbacks do so just before calling it.
void grantAdvertDiamonds() {
    const int diamonds = advertDiamonds();
    GameDataCtrl::addReward(Config::IdNum_Double{PropId::kDiamond, static_cast<double>(diamonds)}, 1, false);
    AdDataCtrl::addAdCount(Pre_CoinLess::kAdId);
    RewardShowAni::showAni({{PropId::kDiamond, static_cast<double>(diamonds)}}, false, false);
}

}  // namespace shortfall_offer

namespace {
void openShopAtBottom() {
    Panels::open("Pre_Shop");
}
}  // namespace

void shortfall_offer::hookButtons(const engine::WeakRef<BasePanel>& panel,
                                  const engine::WeakRef<engine::Node>& close,
                                  const engine::WeakRef<engine::Node>& advert,
                                  const engine::WeakRef<engine::Node>& shop, std::function<void()> onAdvert) {
    // The handlers hold weak handles, so a click that arrives after the panel is gone neither
    // closes anything nor opens the shop.
    ui::onClick(close, [panel] {
        ui::sound("playButton");
        if (auto* p = panel.get()) p->close();
    });
    ui::onClick(advert, std::move(onAdvert));
    ui::onClick(shop, [panel] {
        ui::sound("playButton");
        if (auto* p = panel.get()) {
            p->close();
            openShopAtBottom();
        }
    });
}

void Pre_CoinLess::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("btnDiamond", btnDiamond);
    r.nodeRef("btnAdv", btnAdv);
    r.nodeRef("txtDiamondNum", txtDiamondNum);
    r.nodeRef("btnGoShop", btnGoShop);
    r.nodeRef("txtAdvTlip", txtAdvTlip);
}

void Pre_CoinLess::start() {
    BasePanel::start();
    auto self = handleAs(this);
    shortfall_offer::hookButtons(self, btnClose, btnAdv, btnGoShop, [self] {
        if (auto* p = self.get()) p->onClickAdv();
    });
    ui::onClick(btnDiamond, [self] {
        if (auto* p = self.get()) p->onClickDiamond();
    });
}

bool Pre_CoinLess::affordable() const {
    return lessNum <= Data::gameData.diamond;
}

void Pre_CoinLess::lessCoinNum(double num) {
    ui::setText(txtAdvTlip, ui::format(ui::text("MoreGold_des"), {StrHelper::num2str_5(num)}));
    // Stored before the label is looked up, so the price is right even when the button has no
    // child to print it on.
    lessNum = level_rules::diamondsForMissingCoin(num);
    engine::Node* button = btnDiamond.get();
    engine::Node* label = button && button->childCount() > 0 ? button->child(0) : nullptr;
    if (!label) return;
    ui::setText(label->handle(), level_rules::diamondPriceLabel(lessNum));
    // Red marks a price above the player's diamonds; the button still works and then leads to the
    // shop.
    if (!affordable()) ui::setColor(label->handle(), {1, 0, 0, 1});
}

void Pre_CoinLess::updateShow() {
    // The advert button needs both a free place in the daily count and an advert in the cache.
    // When either is lacking the shop button takes its place, so exactly one of the two is shown.
    const bool advert = shortfall_offer::advertUnderDailyLimit() && AdService::hasCache();
    ui::show(btnAdv, advert);
    ui::show(btnGoShop, !advert);
    if (advert) ui::setText(txtDiamondNum, std::to_string(shortfall_offer::advertDiamonds()));
}

void Pre_CoinLess::onClickDiamond() {
    ui::sound("playButton");
    // `isBuyCoin` stops a second tap from paying again once the diamonds are taken.
    if (isLeaving() || isBuyCoin) return;
    if (!affordable()) {
        close();
        openShopAtBottom();
        return;
    }
    GameDataCtrl::payCost(Config::IdNum_Double{PropId::kDiamond, static_cast<double>(lessNum)}, 1);
    isBuyCoin = true;
    // Registered before `close()` so that the close finds it. The closure holds its own copy of
    // `callBack` and does not reach back into the panel. Closing in any other way never registers
    // it, so the action is not carried out unpaid.
    addCallBackOnClose([action = callBack] {
        if (action) action();
    });
    close();
}

void Pre_CoinLess::onClickAdv() {
    ui::sound("playButton");
    if (isLeaving()) return;
    auto self = handleAs(this);
    AdService::getAd("diamond").Show([self] {
        auto* panel = self.get();
        // Tested again because time has passed since the click: the panel may be gone or closing,
        // or the daily count may be full.
        if (!panel || panel->isLeaving() || !shortfall_offer::advertUnderDailyLimit()) return;
        shortfall_offer::grantAdvertDiamonds();
        panel->close();
    });
}

void Pre_DiamondLess::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("btnPay", btnPay);
    r.nodeRef("btnAdv", btnAdv);
    r.nodeRef("txtDiamondNum", txtDiamondNum);
}

void Pre_DiamondLess::start() {
    BasePanel::start();
    auto self = handleAs(this);
    shortfall_offer::hookButtons(self, btnClose, btnAdv, btnPay, [self] {
        if (auto* p = self.get()) p->onClickAdv();
    });
    ui::setText(txtDiamondNum, "x" + std::to_string(shortfall_offer::advertDiamonds()));
}

void Pre_DiamondLess::updateShow() {
    // The daily limit alone decides here, without asking for a cached advert, and `btnPay` is not
    // touched.
    ui::show(btnAdv, shortfall_offer::advertUnderDailyLimit());
}

void Pre_DiamondLess::onClickAdv() {
    ui::sound("playButton");
    if (isLeaving() || granted_) return;
    auto self = handleAs(this);
    AdService::getAd("diamond").Show([self] {
        auto* panel = self.get();
        if (!panel || panel->granted_ || panel->isLeaving() || !shortfall_offer::advertUnderDailyLimit())
            return;
        // Set ahead of the grant, so a repeated report from the same or another advert stops at
        // the test above.
        panel->granted_ = true;
        shortfall_offer::grantAdvertDiamonds();
        panel->close();
    });
}
