/*
 * Places one crate on a placeholder node of a layer and ties its life to `AdBoxDispose`. Presses
 * are handed to Pre_Ad, so no offer logic lives here. show() may be called again to place the same
 * crate anew.
 */
#include "ui/boost/Pre_AdBox.h"

#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "ui/UiView.h"
#include "ui/boost/Pre_Ad.h"

void Pre_AdBox::read(const engine::SceneReader& r) {
    r.nodeRef("btnOpen", btnOpen);
}

void Pre_AdBox::awake() {
    auto self = handleAs(this);
    dispose_ = Events::AdBoxDispose.connect([self] {
        if (auto* box = self.get()) {
            box->dispose_.disconnect();
            box->node().destroy();
        }
    });
}

void Pre_AdBox::start() {
    ui::onClick(btnOpen, [] {
        if (Pre_Ad* ad = Pre_Ad::instance()) ad->pressOffer(kAdId);
    });
}

bool Pre_AdBox::show(engine::Node& layer) {
    // The layer scrolls with the world: a placeholder is on screen from the world's offset up.
    const float worldY = layer.parent() ? layer.parent()->localPosition().y : 0.f;
    engine::Node* spot = nullptr;
    for (std::size_t i = 0; i < layer.childCount(); ++i) {
        engine::Node* c = layer.child(i);
        if (!c || c == &node() || c->getComponent<Pre_AdBox>()) continue;
        // With the world at y -1000 the limit is 300 + 1000 = 1300: a placeholder at 1200 is
        // passed over, one at 1400 is taken. Child order decides, not height.
        if (c->localPosition().y > kAboveScreenBottom - worldY) {
            spot = c;
            break;
        }
    }
    if (!spot) {
        node().setActive(false);
        return false;
    }
    // Reparenting comes first, since the copied position is relative to the layer.
    node().setParent(layer);
    node().setLocalPosition(spot->localPosition());
    node().setActive(true);
    ui::sound("playBoxOut");
    return true;
}
