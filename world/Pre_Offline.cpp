/*
 * Computes the coin owed for time away, shows it in a panel and pays it at most once per panel.
 * openOffer creates the node, then open wires the buttons and updateShow stores the amount in
 * coin, which grant later pays, so a claim needs updateShow first. The plain claim and the advert
 * claim meet in grant, where claimed_ lets the first one through. Both then shrink the panel and
 * destroy its node.
 */
#include "world/Pre_Offline.h"
#include "data/UsageCounter.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/SeenTime.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "framework/StrHelper.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

void Pre_Offline::read(const engine::SceneReader& r) {
    r.nodeRef("root", root);
    r.nodeRef("txtTime", txtTime);
    r.nodeRef("txtMaxTm", txtMaxTm);
    r.nodeRef("txtCoin", txtCoin);
    r.nodeRef("txtDoubleCoin", txtDoubleCoin);
    r.nodeRef("btnGet", btnGet);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("btnBg", btnBg);
    r.nodeRef("btnDouble", btnDouble);
}

std::int64_t Pre_Offline::rewardedSeconds(std::int64_t awaySeconds) {
    return std::min<std::int64_t>(awaySeconds, Config::Const::data().offlineMaxRewardTime);
}

double Pre_Offline::offlineCoin(std::int64_t awaySeconds) {
    const auto* lv = Config::UserLevel::get(Data::gameData.level);
    if (!lv) return 0;
    double t = static_cast<double>(rewardedSeconds(awaySeconds));
    // Rounding down comes after the full product, so fractions count until the end: 1.5 coin a
    // second for 61 seconds at rate 0.5 is 45.75, paid as 45.
    return std::floor(lv->coinOffline * t * static_cast<double>(lv->coinOfflineRate));
}

Pre_Offline* Pre_Offline::openOffer() {
    engine::Node* layer = WorldRegistry::panelLayer();
    if (!layer) return nullptr;
    auto made = wv::instantiate(WorldRegistry::templatePath("Pre_Offline"), *layer);
    auto* panel = made ? made->getComponent<Pre_Offline>() : nullptr;
    if (!panel) {
        // A template without this component is removed again, so no unusable panel stays under the
        // layer.
        if (made) made->destroy();
        return nullptr;
    }
    panel->open();
    return panel;
}

void Pre_Offline::open() {
    node().setActive(true);
    engine::Node& scaled = root ? *root.get() : node();
    // Starts at zero size so the tween has something to grow from; without a root the panel's own
    // node is scaled.
    scaled.rect().localScale = {0, 0, 1};
    engine::tweenScale(scaled, 1.f, 0.3f);
    updateShow();
    UsageCounter::count(UsageRow::OffLine, UsageStep::EnterShow);
    auto self = handleAs(this);
    // The close button and the background also take the plain reward, so dismissing the panel does
    // not lose it.
    auto get = [self] {
        if (auto* p = self.get()) p->onClickGet();
    };
    world_ui::onClick(btnGet, get);
    world_ui::onClick(btnClose, get);
    world_ui::onClick(btnBg, get);
    world_ui::onClick(btnDouble, [self] {
        if (auto* p = self.get()) p->onClickGetDouble();
    });
}

void Pre_Offline::updateShow() {
    const std::int64_t away = SeenTime::awaySeconds(Data::userData.activeTm, WorldData::nowMs());
    std::int64_t t = rewardedSeconds(away);
    coin = offlineCoin(away);
    wv::setText(txtTime, StrHelper::sec2hm(t));
    wv::setText(txtMaxTm, world_text::format(world_text::get("OfflinePanel_txtMaxTm"),
                                             {StrHelper::sec2hms(static_cast<std::int64_t>(
                                                 Config::Const::data().offlineMaxRewardTime))}));
    wv::setText(txtCoin, "+" + StrHelper::num2str_5(coin));
    wv::setText(txtDoubleCoin, "+" + StrHelper::num2str_5(coin * 2));
}

void Pre_Offline::grant(double scale) {
    if (claimed_) return;  // one reward per offer, however the buttons are pressed
    // Set before paying, so a claim arriving while the reward is being added is turned away.
    claimed_ = true;
    Data::userData.offlineTm = WorldData::nowMs();
    GameDataCtrl::addReward(Config::IdNum_Double{1, coin}, scale, false);
    // addReward takes amount and scale apart, while the animation needs the product: 500 coin at
    // scale 2 shows 1000.
    if (auto& show = WorldHooks::instance().showRewardAni) show(1, coin * scale);
}

void Pre_Offline::onClickGet() {
    if (claimed_) return;
    grant(1);
    close();
    world_hooks::sound("playButton");
}

void Pre_Offline::onClickGetDouble() {
    if (claimed_) return;
    UsageCounter::count(UsageRow::OffLine, UsageStep::AdClick);
    world_hooks::sound("playButton");
    auto& hooks = WorldHooks::instance();
    // Without an advert hook nothing is claimed, and the plain reward stays available.
    if (!hooks.showRewardedAd) return;
    auto self = handleAs(this);
    hooks.showRewardedAd("adOffLine", [self] {
        // The advert may end after the panel is gone or already claimed, so both are checked again
        // here.
        auto* p = self.get();
        if (!p || p->claimed_) return;
        p->grant(2);
        UsageCounter::count(UsageRow::OffLine, UsageStep::AdComplete);
        p->close();
    });
}

void Pre_Offline::close() {
    engine::Node& scaled = root ? *root.get() : node();
    auto self = node().handle();
    engine::tweenScale(scaled, 0.f, 0.3f).onComplete([self] {
        if (auto* n = self.get()) n->destroy();
    });
}
