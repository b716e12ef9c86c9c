/*
 * Fills a panel with this device's progress and that of a cloud copy, and turns the player's
 * choice into a scheduled restore. offer() stores the copy before drawing, as updateShow() reads
 * it. Only onUse() schedules anything; the other two buttons just close.
 */
#include "ui/cloud/Pre_CloudRestore.h"

#include "engine/core/SceneReader.h"
#include "framework/GameServices.h"
#include "framework/StrHelper.h"
#include "ui/Panels.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

Pre_CloudRestore* Pre_CloudRestore::offer(const CloudRestore::CloudCopy& copy) {
    auto* panel = Panels::openAs<Pre_CloudRestore>(kTemplate);
    if (!panel) return nullptr;
    panel->copy_ = copy;
    // An already open panel may be handed back, so the flag of an earlier offer is cleared; left
    // set, it would make onUse() return at once.
    panel->scheduled_ = false;
    panel->updateShow();
    return panel;
}

std::string Pre_CloudRestore::describe(const CloudRestore::Progress& p) {
    return ui::format(ui::text("Restore_progress"),
                      {std::to_string(p.level), StrHelper::num2str_5(p.coin), std::to_string(p.islands)});
}

void Pre_CloudRestore::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtLocal", txtLocal);
    r.nodeRef("txtCloud", txtCloud);
    r.nodeRef("btnUse", btnUse);
    r.nodeRef("btnKeep", btnKeep);
    r.nodeRef("btnClose", btnClose);
}

void Pre_CloudRestore::start() {
    BasePanel::start();
    auto self = handleAs(this);
    ui::onClick(btnUse, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->onUse();
    });
    for (const auto& button : {btnKeep, btnClose})
        ui::onClick(button, [self] {
            ui::sound("playButton");
            if (auto* p = self.get()) p->close();
        });
}

void Pre_CloudRestore::updateShow() {
    ui::setText(txtLocal, describe(CloudRestore::localProgress()));
    ui::setText(txtCloud, describe(copy_.progress));
}

void Pre_CloudRestore::onUse() {
    if (scheduled_ || isLeaving()) return;
    std::string error;
    // On failure `scheduled_` stays false and the panel stays open, so the player can press again.
    if (!CloudRestore::schedule(copy_, GameServices::get().settings(), error)) {
        Tips::show(ui::format(ui::text("Restore_failed"), {error}), 2);
        return;
    }
    // Set before closing, so a second press cannot schedule twice.
    scheduled_ = true;
    Tips::show(ui::text("Restore_scheduled"), 3);
    close();
}
