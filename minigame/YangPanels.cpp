/*
 * Runs the pop-up panels that end, rescue or interrupt a run. Each panel takes its nodes from the
 * template in read(), binds its buttons in start(), and then acts on the one open Pre_YangGame.
 * The game is looked up anew at each use and may be gone, so every such call is guarded. The
 * panels hold no run state of their own beyond the flags that stop a second tap or a second
 * payment.
 */
#include "minigame/YangPanels.h"

#include <cmath>

#include "boost/AdService.h"
#include "config/ConfigTypes.h"
#include "config/ResLoad.h"
#include "data/GameDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "framework/GameServices.h"
#include "framework/SceneGameObjs.h"
#include "framework/TimeHelper.h"
#include "minigame/Pre_YangGame.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

namespace {

template <class Panel>
void bind(Panel* panel, const engine::WeakRef<engine::Node>& button, void (Panel::*action)()) {
    // The click handler holds a weak handle instead of the raw pointer, so a click that arrives
    // after the panel is gone does nothing.
    auto self = panel->handleAs(panel);
    ui::onClick(button, [self, action] {
        if (Panel* p = self.get()) (p->*action)();
    });
}

std::string plainAmount(double amount) {
    const double whole = std::round(amount);
    // 3 becomes "3", while 2.5 is first printed as "2.500000" and then loses its trailing zeros.
    if (std::abs(amount - whole) < 1e-9) return std::to_string(static_cast<long long>(whole));
    std::string text = std::to_string(amount);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

// --- revive ---------------------------------------------------------------------------------------

void Panel_Revive::read(const engine::SceneReader& r) {
    r.nodeRef("btnGet", btnGet);
    r.nodeRef("btnNo", btnNo);
}

void Panel_Revive::start() {
    bind(this, btnGet, &Panel_Revive::OnClickGet);
    bind(this, btnNo, &Panel_Revive::OnClickNo);
}

void Panel_Revive::OnClickGet() {
    // Both buttons share done_, so only the first accepted tap counts and a revive cannot be
    // followed by the fail panel.
    if (done_) return;
    AdItem& ad = AdService::getAd(kAdType);
    // This check comes before done_ is set, so without an advert the panel stays open and the
    // player can try again or decline.
    if (!ad.isLoaded()) {
        Tips::show(ui::text("Tips_NoAd"));
        return;
    }
    done_ = true;
    // The callback captures nothing from the panel, whose node is destroyed right after this call,
    // and finds the game when it runs.
    ad.Show([] {
        if (Pre_YangGame* game = Pre_YangGame::instance()) game->revive();
    });
    node().destroy();
}

void Panel_Revive::OnClickNo() {
    if (done_) return;
    done_ = true;
    node().destroy();
    if (Pre_YangGame* game = Pre_YangGame::instance()) game->openPanel("Panel_Fail");
}

// --- fail -----------------------------------------------------------------------------------------

void Panel_Fail::read(const engine::SceneReader& r) {
    r.nodeRef("txtTips", txtTips);
    r.nodeRef("btnAgain", btnAgain);
    r.nodeRef("btnBack", btnBack);
}

void Panel_Fail::start() {
    ui::setText(txtTips,
                ui::format(ui::text("Sheep_FailTips"), {std::to_string(Pre_YangGame::playCountToday())}));
    bind(this, btnAgain, &Panel_Fail::onClickReStart);
    bind(this, btnBack, &Panel_Fail::onClickBack);
}

void Panel_Fail::onClickReStart() {
    // A second tap while the node is already being destroyed would otherwise restart the run
    // twice.
    if (node().isDestroying()) return;
    node().destroy();
    if (Pre_YangGame* game = Pre_YangGame::instance()) game->restart();
}

void Panel_Fail::onClickBack() {
    if (Pre_YangGame* game = Pre_YangGame::instance()) game->leave();
}

// --- pass -----------------------------------------------------------------------------------------

void Panel_CongratulationGet::read(const engine::SceneReader& r) {
    r.nodeRef("txtTime", txtTime);
    r.nodeRef("giftArea", giftArea);
    r.nodeRef("btnBack", btnBack);
}

std::string Panel_CongratulationGet::timeText(double seconds) {
    // Negative times count as 0 and fractions are dropped: 125.7 seconds gives "2" and "5",
    // without a leading zero.
    const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    return ui::format(ui::text("Sheep_PassTime"), {std::to_string(whole / 60), std::to_string(whole % 60)});
}

void Panel_CongratulationGet::start() {
    bind(this, btnBack, &Panel_CongratulationGet::onClickBack);
    Pre_YangGame* game = Pre_YangGame::instance();
    if (game) ui::setText(txtTime, timeText(game->realTime() - game->startTm));
    // The list is read once, so what is shown and what is paid below are the same.
    const std::vector<Config::IdNum_Double> rewards = Pre_YangGame::passRewards();
    if (engine::Node* area = giftArea.get()) {
        const float step = 220;
        // Centres the row on the area: three rewards stand at -220, 0 and 220.
        float x = -step * static_cast<float>(rewards.size() - 1) / 2;
        for (const Config::IdNum_Double& item : rewards) {
            engine::Node* award =
                GameServices::get().instantiate("templates/yang/Pre_yangSuccessAward", *area);
            // A missing template ends only the display; the payment below does not depend on it.
            if (!award) break;
            award->setName("Pre_yangSuccessAward");
            award->setLocalPosition(engine::Vec2{x, 0});
            award->rect().localScale = {1, 1, 1};
            x += step;
            if (engine::Node* icon = award->find("icon"))
                ui::setSprite(icon->handle(), ResLoad::get_instance().yangloadPropIcon(item.id));
            const Config::Prop* prop = Config::Prop::get(item.id);
            // A hero is shown by its name, since an amount would say little; anything else, an
            // unknown prop included, shows "+" and the amount.
            const std::string text =
                prop && prop->propType == "Hero" ? ui::text(prop->propName) : "+" + plainAmount(item.num);
            if (engine::Node* label = award->find("txt")) ui::setText(label->handle(), text);
        }
    }
    if (paid_) return;
    // The flag is set before paying, so the rewards are given once per panel even if start() were
    // to run again.
    paid_ = true;
    GameDataCtrl::addReward(rewards, 1, false);
    // Stores today's date string as the day of the pass, which lets later code tell whether
    // today's run is already won.
    GameServices::get().settings().setString(Pre_YangGame::CacheKey_yangPassDay, TimeHelper::getTodayStr());
    if (SceneGameObjs* objs = SceneGameObjs::instance()) {
        ui::show(objs->Pre_BabyBox, false);
        ui::show(objs->btn_yangGame, true);
    }
}

void Panel_CongratulationGet::onClickBack() {
    if (Pre_YangGame* game = Pre_YangGame::instance()) game->leave();
}

// --- exit question --------------------------------------------------------------------------------

void Pre_YangExit::read(const engine::SceneReader& r) {
    r.nodeRef("content", content);
    r.nodeRef("btnYes", btnYes);
    r.nodeRef("btnNo", btnNo);
    r.nodeRef("mask", mask);
}

void Pre_YangExit::onEnable() {
    engine::Node* body = content.get();
    if (!body) return;
    // The small scale is set anew each time the panel is enabled, so the pop-up plays from its
    // start; OutBack swings a little past 1.2 before it settles there.
    body->rect().localScale = {kFromScale, kFromScale, 1};
    engine::tweenScale(*body, kToScale, kScaleTime).setEase(engine::Ease::OutBack);
}

void Pre_YangExit::start() {
    bind(this, btnYes, &Pre_YangExit::onClickYes);
    bind(this, btnNo, &Pre_YangExit::close);
    // The mask shares the handler of the No button, so a tap beside the question also returns to
    // the game.
    bind(this, mask, &Pre_YangExit::close);
}

void Pre_YangExit::onClickYes() {
    if (Pre_YangGame* game = Pre_YangGame::instance()) game->leave();
}

void Pre_YangExit::close() {
    node().destroy();
}
