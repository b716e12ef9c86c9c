/*
 * Runs the boost offers' panels from opening to reward. The get button leads through showAd() to
 * the advert service, whose callback calls the panel's own grant(); closing leads to destory()
 * without a grant. Both ways hand the offer back to the home screen's Pre_Ad, which keeps the
 * cooldowns. The granted_ flag ties them together: it is set before the advert is shown and tells
 * destory() to leave the cooldown to the grant.
 */
#include "ui/boost/AdOfferPanel.h"

#include <nlohmann/json.hpp>

#include "boost/AdBuffs.h"
#include "boost/AdCoinOffer.h"
#include "boost/AdDataCtrl.h"
#include "boost/AdService.h"
#include "config/ExtConfig.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "framework/GameServices.h"
#include "framework/StrHelper.h"
#include "ui/PropWidgets.h"
#include "ui/RewardShowAni.h"
#include "ui/UiView.h"
#include "ui/boost/Pre_Ad.h"

namespace {

constexpr int kCoin = 1;

// Without a home screen there is no cycle to reset, and the call does nothing.
void resetCd(int adId) {
    if (Pre_Ad* ad = Pre_Ad::instance()) ad->resetCd(adId);
}

}  // namespace

void AdOfferPanel::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    adId = r.getInt("adId", adId);
    r.nodeRef("btnGet", btnGet);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("txtTip", txtTip);
    r.nodeRef("txtCoin", txtCoin);
    titleKey = r.getString("titleKey", titleKey);
    tipKey = r.getString("tipKey", tipKey);
}

void AdOfferPanel::describe(nlohmann::json& out) const {
    BasePanel::describe(out);
    out["adId"] = adId;
    out["granted"] = granted_;
}

void AdOfferPanel::start() {
    BasePanel::start();
    // The handlers hold a weak handle, so a tap that arrives after the panel is gone does nothing.
    auto self = handleAs(this);
    ui::onClick(btnClose, [self] {
        if (auto* p = self.get()) p->close();
    });
    ui::onClick(btnGet, [self] {
        if (auto* p = self.get()) p->showAd();
    });
}

void AdOfferPanel::open() {
    BasePanel::open();
    countStep(UsageStep::EnterClick);
    // Runs before the redraw, so what a panel prepares here is ready when it is drawn.
    onOpened();
    updateShow();
}

void AdOfferPanel::updateShow() {
    // An empty key keeps the text already in the template.
    if (!titleKey.empty()) ui::setText(txtTitle, ui::text(titleKey));
    if (!tipKey.empty()) ui::setText(txtTip, ui::text(tipKey));
}

void AdOfferPanel::showAd() {
    if (granted_ || isLeaving()) return;
    countStep(UsageStep::AdClick);
    // Set before Show() because the grants call destory(), which must find it set or it would
    // start the cooldown itself. It also turns away a second tap while the advert is up.
    granted_ = true;
    auto self = handleAs(this);
    AdService::getAd("").Show([self] {
        if (auto* p = self.get()) {
            p->countStep(UsageStep::AdComplete);
            p->grant();
        }
    });
    ui::sound("playButton");
}

void AdOfferPanel::close() {
    if (isLeaving()) return;
    ui::sound("playButton");
    BasePanel::close();
}

void AdOfferPanel::destory() {
    BasePanel::destory();
    // Gone without a grant (closed, or taken away): the offer cools down and comes back.
    if (granted_ || cooldownGiven_) return;
    // Keeps a repeated destory() from restarting a cooldown that is already running.
    cooldownGiven_ = true;
    resetCd(adId);
}

void AdOfferPanel::countStep(UsageStep step) const {
    if (auto row = usageRow()) UsageCounter::count(*row, step);
}

// No cooldown for the boost itself is started here: Pre_Ad::tickLeftTop() does that when the
// boost's time is up. Without a home screen the boost still starts in the data, just without an
// element to show it.
void AdBuffOfferPanel::grant() {
    const int id = adId;
    destory();
    if (holdsCoinDoubleBack()) resetCd(AdBuffs::kCoinDouble);
    if (Pre_Ad* ad = Pre_Ad::instance())
        ad->addBuff(id);
    else
        AdBuffs::start(Data::adBuffData, id);
    AdDataCtrl::addAdCount(id);
}

void Panel_Ad_RandBox::read(const engine::SceneReader& r) {
    AdOfferPanel::read(r);
    r.nodeRef("prop1", prop1);
    r.nodeRef("prop2", prop2);
}

void Panel_Ad_RandBox::describe(nlohmann::json& out) const {
    AdOfferPanel::describe(out);
    out["prop"] = {{"id", prop.id}, {"num", prop.num}};
}

void Panel_Ad_RandBox::onOpened() {
    const Config::AD* row = Config::AD::get(adId);
    // Cleared first, so a panel that can't draw holds id 0, which grant() reads as no item, and
    // not the item of an earlier opening.
    prop = {};
    if (row && !row->propList.empty() && GameServices::installed())
        prop = ExtConfig::ToIdNum_Double(
            ExtConfig::GetRandomItemWithWeight(row->propList, GameServices::get().random()));
    if (auto* shown = prop1 ? prop1->getComponent<ComPropNum>() : nullptr) shown->showData(prop, true);
    ui::show(prop2, false);
}

void Panel_Ad_RandBox::grant() {
    const int id = adId;
    // Copied before the panel is taken down, so the reward is the item that was shown. With id 0
    // the reward and its animation are skipped, but the cooldown and the day's count still go on.
    const Config::IdNum_Double item = prop;
    destory();
    resetCd(id);
    if (item.id != 0) GameDataCtrl::addReward(item, 1, true);
    AdDataCtrl::addAdCount(id);
    if (item.id != 0) RewardShowAni::showAni({item}, false, true);
}

double AdCoinOfferPanel::coinAmount() const {
    return adCoinOfferAmount(adId, Data::gameData.level);
}

void AdCoinOfferPanel::updateShow() {
    AdOfferPanel::updateShow();
    ui::setText(txtCoin, "x" + StrHelper::num2str_5(coinAmount()));
}

void AdCoinOfferPanel::grantCoin() {
    // One amount serves both the reward and the animation. It is worked out from the level at this
    // moment, so a level-up since the last redraw changes it.
    const Config::IdNum_Double coin{kCoin, coinAmount()};
    GameDataCtrl::addReward(coin, 1, false);
    AdDataCtrl::addAdCount(adId);
    RewardShowAni::showAni({coin}, false);
}

void Panel_Ad_CoinLess::grant() {
    grantCoin();
    destory();
    // Needed because destory() skips its own reset once granted_ is set.
    resetCd(adId);
}

void Panel_Ad_CoinLot::grant() {
    destory();
    resetCd(adId);
    grantCoin();
}
