/*
 * Presents the next level's rewards and claims them once, at factor 1 from the plain button or 2
 * after an advert. `updateShow` refreshes the rewards and shows the claim buttons only while
 * `canLevelUp` holds, and each click asks that again. Both paths then keep one order: set
 * `claimed_`, call `claimLevelUp`, close the panel, and hand the returned list to `showRewards`,
 * which is static and needs no living panel.
 */
#include "ui/level/Pre_UserLevelUp.h"
#include "data/UsageCounter.h"

#include "boost/AdService.h"
#include "config/Config.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "framework/StrHelper.h"
#include "ui/EffectsAni.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/level/Pre_CongratulationGet.h"
#include "ui/level/PropView.h"
#include "world/WorldHooks.h"

void Pre_UserLevelUp::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtLevelChange", txtLevelChange);
    r.nodeRef("prop1", prop1);
    r.nodeRef("prop2", prop2);
    r.nodeRef("btn_getNormal", btn_getNormal);
    r.nodeRef("btn_getAd", btn_getAd);
    r.nodeRef("btnClose", btnClose);
}

void Pre_UserLevelUp::start() {
    BasePanel::start();
    auto self = handleAs(this);
    ui::onClick(btnClose, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->close();
    });
    ui::onClick(btn_getNormal, [self] {
        if (auto* p = self.get()) p->onClickNormal();
    });
    ui::onClick(btn_getAd, [self] {
        if (auto* p = self.get()) p->onClickAd();
    });
}

void Pre_UserLevelUp::open() {
    BasePanel::open();
    UsageCounter::count(UsageRow::UserLevelUp, UsageStep::EnterShow);
}

void Pre_UserLevelUp::updateShow() {
    rewards = level_rules::nextLevelRewards();
    const int level = Data::gameData.level;
    ui::setText(txtLevelChange, ui::format(ui::text("PanelUserLevel_LevelChange"),
                                           {std::to_string(level), std::to_string(level + 1)}));
    // At most two rewards are pictured; a third would still be granted by the claim. The amounts
    // are shown without coin scaling, as `claimLevelUp` also grants them.
    prop_view::show(prop1, rewards.empty() ? nullptr : &rewards[0], false);
    ui::show(prop2, rewards.size() >= 2);
    if (rewards.size() >= 2) prop_view::show(prop2, &rewards[1], false);
    ui::show(btn_getNormal, level_rules::canLevelUp());
    ui::show(btn_getAd, level_rules::canLevelUp());
}

void Pre_UserLevelUp::onClickNormal() {
    if (claimed_ || isLeaving() || !level_rules::canLevelUp()) return;
    // The flag ends the offer, not `canLevelUp`: after the claim that test looks at the row of the
    // new level and may pass again.
    claimed_ = true;
    const auto shown = level_rules::claimLevelUp(1);
    // Closed before the rewards show: a hero's congratulation opening would hold the close back
    // and leave this panel up with its claim buttons.
    close();
    showRewards(shown);
}

void Pre_UserLevelUp::onClickAd() {
    ui::sound("playButton");
    if (claimed_ || isLeaving() || !level_rules::canLevelUp()) return;
    // Counted at the click, while `AdComplete` is counted only after a claim, so the two differ by
    // the adverts that led to no reward.
    UsageCounter::count(UsageRow::UserLevelUp, UsageStep::AdClick);
    auto self = handleAs(this);
    AdService::getAd("levelUp").Show([self] {
        auto* panel = self.get();
        // The plain button may have claimed while the advert was under way, so the claim
        // conditions are tested afresh.
        if (!panel || panel->claimed_ || !level_rules::canLevelUp()) return;
        panel->claimed_ = true;
        // Factor 2 turns a reward of 50 coin into 100, both granted and shown; a hero line keeps
        // the amount 1.
        const auto shown = level_rules::claimLevelUp(2);
        UsageCounter::count(UsageRow::UserLevelUp, UsageStep::AdComplete);
        panel->close();
        showRewards(shown);
    });
}

void Pre_UserLevelUp::showRewards(const std::vector<level_rules::ShownReward>& shown) {
    for (const level_rules::ShownReward& line : shown) {
        if (line.hero) {
            const Config::Hero* hero = Config::Hero::get(line.propId);
            // Skips only the display, as the claim has already been made by the time this runs.
            if (!hero) continue;
            if (Pre_CongratulationGet* panel = Pre_CongratulationGet::create()) {
                panel->setBoxImage("");
                panel->showHero(hero->heroIcon);
                panel->setText(
                    ui::format(ui::text("HeroNameQuality_" + hero->heroQuality), {ui::text(hero->name)}) +
                    "x1");
            }
            continue;
        }
        Tips::show("+" + StrHelper::num2str_5(line.amount), ResLoad::get_instance().loadPropIcon(line.propId),
                   1);
        // `claimLevelUp` sets `burst` on coin and diamond lines only, so one id test is enough to
        // choose between the two effects.
        if (line.burst) line.propId == 1 ? EffectsAni::coinAni() : EffectsAni::diamondAni();
    }
}
