#include "ui/PanelEffects.h"

#include "engine/tween/TweenSystem.h"
#include "ui/hero/Pre_HeroSend.h"

namespace {
constexpr float kLightTm = 1.0f;
}

namespace panel_fx {

void lightOnce(const engine::WeakRef<engine::Node>& light) {
    engine::Node* n = light.get();
    if (!n) return;
    n->setActive(true);
    auto handle = light;
    engine::TweenSystem::of(n->scene())
        .delayedCall(kLightTm,
                     [handle] {
                         if (auto* shown = handle.get()) shown->setActive(false);
                     })
        .linkTo(*n);
}

void stallCongratulation(int /*islandId*/, int /*pictureIndex*/, engine::Vec2 /*offset*/,
                         std::function<void()> onClosed) {
    if (onClosed) onClosed();
}

void heroCongratulation(int /*heroId*/) {}

void skinCongratulation(int /*skinId*/) {}

void onHeroSendDestroyed(std::function<void()> action) {
    if (auto* panel = Pre_HeroSend::instance.get()) panel->addCallBackOnClose(std::move(action));
}

}  // namespace panel_fx
