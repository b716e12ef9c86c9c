/*
 * Builds congratulation panels from their template and lets the opener fill in a text, a box
 * picture or a hero animation. `create` gives back a panel that is already open, or null, so
 * openers test the pointer before they call the setters. Each call makes a separate instance, and
 * each instance fires its own closing event.
 */
#include "ui/level/Pre_CongratulationGet.h"

#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "framework/GameServices.h"
#include "ui/Panels.h"
#include "ui/UiView.h"
#include "world/WorldEffects.h"

Pre_CongratulationGet* Pre_CongratulationGet::create() {
    // Several may be shown one over the other (a level with two heroes), so no double-tap check.
    engine::Node* layer = Panels::layer();
    if (!layer || !GameServices::installed()) return nullptr;
    engine::Node* made =
        GameServices::get().instantiate(Panels::templatePath("Pre_CongratulationGet"), *layer);
    auto* panel = made ? made->getComponent<Pre_CongratulationGet>() : nullptr;
    if (!panel) {
        // An instance without the component could not be closed by its button, so it is removed
        // again instead of being left in the layer.
        if (made) made->destroy();
        return nullptr;
    }
    // The panel is instantiated directly here, so its template name is set by hand, before
    // `open()` runs.
    panel->setTemplateName("Pre_CongratulationGet");
    panel->open();
    return panel;
}

void Pre_CongratulationGet::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txt", txt);
    r.nodeRef("close", closeBtn);
    r.nodeRef("imgBox", imgBox);
    r.nodeRef("heroEmeny", heroEmeny);
}

void Pre_CongratulationGet::start() {
    BasePanel::start();
    auto self = handleAs(this);
    ui::onClick(closeBtn, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->close();
    });
}

void Pre_CongratulationGet::setText(const std::string& text) {
    ui::setText(txt, text);
}

void Pre_CongratulationGet::setBoxImage(const std::string& sprite) {
    ui::show(imgBox, !sprite.empty());
    if (!sprite.empty()) ui::setSprite(imgBox, sprite);
}

void Pre_CongratulationGet::showHero(int heroIcon) {
    engine::Node* slot = heroEmeny.get();
    if (!slot) return;
    world_fx::heroAnimation(heroIcon, *slot);
    // Runs after the animation is placed, or there would be nothing new to enlarge. It scales each
    // child of the slot, not just the latest one.
    for (std::size_t i = 0; i < slot->childCount(); ++i) slot->child(i)->rect().localScale = {4, 4, 1};
}

void Pre_CongratulationGet::destory() {
    BasePanel::destory();
    Events::trig_CongratulationGetPanelClose();
}
