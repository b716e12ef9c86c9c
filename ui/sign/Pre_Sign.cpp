/*
 * Runs the sign-in panel around one piece of state, the chosen day key. Opening sets the key to
 * today's date, a tap on a day view replaces it, and after either the panel is redrawn from what
 * SignPanelRules::view makes of the key. The redraw also stores chosenEntry, which the two claim
 * buttons act on, so a changed key needs a redraw before a claim can follow it. Click handlers
 * hold a weak handle and look the panel up when they run, because it may be gone by then.
 */
#include "ui/sign/Pre_Sign.h"

#include "config/Config.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/SignDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "framework/TimeHelper.h"
#include "ui/PanelUi.h"
#include "ui/PropWidgets.h"
#include "ui/Tips.h"
#include "ui/sign/SignPanelRules.h"

namespace {

constexpr const char* kAdvertPlacement = "sign";

// An empty result from claim ends here, with no reward shown and no red dot refresh. It does not
// use the panel, so a boosted claim can finish after the panel is gone.
void claimAndShow(std::size_t entry, SignDataCtrl::Claim kind) {
    auto reward = SignDataCtrl::claim(entry, kind);
    if (!reward) return;
    Tips::showPropIconNum(*reward, true);
    if (DataHooks::updateSignRed) DataHooks::updateSignRed();
}

}  // namespace

void ComSignDayItem::read(const engine::SceneReader& r) {
    r.nodeRef("txtDay", txtDay);
    r.nodeRef("propNum", propNum);
    r.nodeRef("styleGot", styleGot);
    r.nodeRef("styleRed", styleRed);
    r.nodeRef("styleNow", styleNow);
    r.nodeRef("styleCanGet", styleCanGet);
}

void ComSignDayItem::resetStyles() {
    for (auto* style : {&styleGot, &styleRed, &styleNow, &styleCanGet}) panel_ui::show(*style, false);
}

void Pre_Sign::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("dayContent", dayContent);
    r.nodeRef("btnGet", btnGet);
    r.nodeRef("btnGetAd", btnGetAd);
    r.nodeRef("btnGeted", btnGeted);
    r.nodeRef("btnNotOpen", btnNotOpen);
    r.nodeRef("day7Icon", day7Icon);
    r.nodeRef("txtDay7", txtDay7);
}

void Pre_Sign::start() {
    BasePanel::start();
    auto self = handleAs(this);
    panel_ui::onClick(btnClose, [self] {
        if (auto* p = self.get()) p->close();
    });
    panel_ui::onClick(btnGet, [self] {
        if (auto* p = self.get()) p->onClickGet();
    });
    panel_ui::onClick(btnGetAd, [self] {
        if (auto* p = self.get()) p->onClickGetAd();
    });
    // These two buttons only report a state, so a tap gives a sound and nothing else.
    for (auto* button : {&btnGeted, &btnNotOpen})
        panel_ui::onClick(*button, [] { panel_ui::sound("playButton"); });
}

void Pre_Sign::open() {
    instance = handleAs(this);
    BasePanel::open();
    // The key must be in place before updateShow reads it. Reopening returns to today even if
    // another day was chosen before.
    nowChooseDayStr = TimeHelper::getTodayStr();
    updateShow();
}

void Pre_Sign::close() {
    // A second tap while the panel is leaving must not repeat the sound or the closing.
    if (isLeaving()) return;
    panel_ui::sound("playButton");
    BasePanel::close();
}

void Pre_Sign::onDestroy() {
    // Another panel may have registered itself in open since, and its reference must survive this
    // one's destruction.
    if (instance.get() == this) instance = {};
    BasePanel::onDestroy();
}

std::vector<ComSignDayItem*> Pre_Sign::dayItems() const {
    std::vector<ComSignDayItem*> items;
    engine::Node* content = dayContent.get();
    if (!content) return items;
    // Children without the component are skipped, so the day number is the position in this
    // result, not the child index.
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (auto* item = content->child(i)->getComponent<ComSignDayItem>()) items.push_back(item);
    return items;
}

void Pre_Sign::choose(std::string day) {
    // Tapping the day already chosen is silent and redraws nothing.
    if (day == nowChooseDayStr) return;
    panel_ui::sound("playButton");
    nowChooseDayStr = std::move(day);
    updateShow();
}

void Pre_Sign::updateShow() {
    const SignPanelView view = SignPanelRules::view(nowChooseDayStr);
    chosenEntry = view.chosenEntry;
    const auto items = dayItems();
    auto self = handleAs(this);
    for (std::size_t i = 0; i < items.size() && i < view.days.size(); ++i) {
        ComSignDayItem& item = *items[i];
        const SignPanelView::Day& day = view.days[i];
        panel_ui::setText(item.txtDay, ui::format(ui::text("Sign_DayTitle"), {std::to_string(i + 1)}));
        // A view without a counter passes its reward to the panel's large icon and text instead.
        if (auto* counter = item.propNum ? item.propNum->getComponent<ComPropNum>() : nullptr) {
            if (day.reward) counter->showData(*day.reward, true);
        } else if (day.reward) {
            panel_ui::setSprite(day7Icon, ResLoad::get_instance().loadSignDay7PropIcon(day.reward->id));
            panel_ui::setText(txtDay7, SignPanelRules::day7Text(*day.reward));
        }
        item.resetStyles();
        panel_ui::show(item.styleGot, day.got);
        panel_ui::show(item.styleRed, day.red);
        panel_ui::show(item.styleNow, day.now);
        panel_ui::show(item.styleCanGet, day.canGet);
        // The key must follow the rule SignPanelRules::view matches against: the entry's date, or
        // the index as text without one. With three entries, the fourth view (i = 3) gets "3".
        const std::string key =
            i < Data::signData.days.size() ? Data::signData.days[i].dayStr : SignPanelRules::viewKey(i);
        panel_ui::onClick(item.node().handle(), [self, key] {
            if (auto* p = self.get()) p->choose(key);
        });
    }
    using B = SignPanelView::Button;
    // view.button holds a single value, so exactly one of the four conditions is true.
    panel_ui::show(btnNotOpen, view.button == B::NotOpen);
    panel_ui::show(btnGet, view.button == B::Get);
    panel_ui::show(btnGetAd, view.button == B::GetAd);
    panel_ui::show(btnGeted, view.button == B::Geted);
}

void Pre_Sign::onClickGet() {
    panel_ui::sound("playButton");
    if (!chosenEntry || isLeaving()) return;
    claimAndShow(*chosenEntry, SignDataCtrl::Claim::Normal);
    updateShow();
}

void Pre_Sign::onClickGetAd() {
    panel_ui::sound("playButton");
    // Checked before the advert starts, so that nobody watches one for a claim that is already
    // closed.
    if (!chosenEntry || isLeaving() || !SignDataCtrl::canClaim(*chosenEntry, SignDataCtrl::Claim::Boosted))
        return;
    // The entry is copied because another day may be chosen before the advert's callback runs. The
    // claim goes to the day chosen at the tap, and only the redraw depends on the panel still
    // existing.
    const std::size_t entry = *chosenEntry;
    auto self = handleAs(this);
    panel_ui::advert(kAdvertPlacement, [self, entry] {
        claimAndShow(entry, SignDataCtrl::Claim::Boosted);
        if (auto* p = self.get()) p->updateShow();
    });
}
