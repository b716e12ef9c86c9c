/*
 * Offers a boat power refill for an advert and reports the finished advert to the rest of the
 * game. The panel does not touch the power itself: it raises an event, and the home screen refills
 * on it. The daily count is read both when drawing and when the button is tapped.
 */
#include "ui/Panel_Ad_SpeedUpAddPow.h"

#include "boost/AdDataCtrl.h"
#include "boost/AdService.h"
#include "config/ConfigTypes.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/boost/Pre_Ad.h"

namespace {
bool underDailyLimit() {
    const auto* row = Config::AD::get(Panel_Ad_SpeedUpAddPow::kAdId);
    // Without a table row there is no limit. With a limit of 5, counts 0 to 4 pass and 5 is
    // refused.
    return !row || AdDataCtrl::getDayAdCount(Panel_Ad_SpeedUpAddPow::kAdId) < row->limit_dayCount;
}
}  // namespace

void Panel_Ad_SpeedUpAddPow::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnGet", btnGet);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("txtTip", txtTip);
}

void Panel_Ad_SpeedUpAddPow::start() {
    BasePanel::start();
    auto self = handleAs(this);
    ui::onClick(btnGet, [self] {
        if (auto* p = self.get()) p->onClickGet();
    });
    ui::onClick(btnClose, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->close();
    });
}

void Panel_Ad_SpeedUpAddPow::updateShow() {
    ui::setText(txtTitle, ui::text("SpeedUpPowAddAd_Title"));
    ui::setText(txtTip, ui::text("SpeedUpPowAddAd_Tip"));
    ui::setGrey(btnGet, !underDailyLimit());
}

void Panel_Ad_SpeedUpAddPow::onClickGet() {
    ui::sound("playButton");
    // A second tap, or one during the closing, must not ask for another advert.
    if (granted_ || isLeaving()) return;
    if (!underDailyLimit()) {
        Tips::show(ui::text("Shop_tip_AdCding"), 2);
        return;
    }
    granted_ = true;
    // The callback captures nothing of the panel, which is destroyed below and may be gone when it
    // runs. The event comes last, so its listeners see the cooldown and the count already updated.
    AdService::getAd("boost").Show([] {
        // Each refill also holds the coin double back for one cooldown.
        if (Pre_Ad* ad = Pre_Ad::instance()) ad->resetCd(kAdId);
        AdDataCtrl::addAdCount(kAdId);
        Events::trig_AdAddPowCompleted();
    });
    destory();
}
