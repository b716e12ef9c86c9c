#include "ui/PanelEffects.h"

#include <memory>
#include <string>

#include "config/ConfigTypes.h"
#include "config/Language.h"
#include "config/ResLoad.h"
#include "engine/tween/TweenSystem.h"
#include "framework/Events.h"
#include "ui/RewardShowAni.h"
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

void stallCongratulation(int islandId, int pictureIndex, engine::Vec2 /*offset*/,
                         std::function<void()> onClosed) {
    if (!RewardShowAni::openCongratulation) {
        if (onClosed) onClosed();
        return;
    }
    // Listens once for this congratulation's close (one stall congratulation is shown at a time).
    static ScopedConnection pending;
    pending = Events::CongratulationGetPanelClose.connect([onClosed = std::move(onClosed)] {
        const auto action = onClosed;
        pending.disconnect();
        if (action) action();
    });
    RewardShowAni::Congratulation content;
    content.text = "x1";
    // Index 1 is the first stall, drawn as the star-0 picture.
    content.boxImage = ResLoad::get_instance().loadSceneStallIcon(islandId, pictureIndex - 1);
    content.boxScale = 0.8f;
    RewardShowAni::openCongratulation(content);
}

void heroCongratulation(int heroId) {
    // A hero prop's id is the hero's id: the reward display shows its animation and name.
    RewardShowAni::showAni({{heroId, 1}}, false);
}

void skinCongratulation(int skinId) {
    const Config::Skin* skin = Config::Skin::get(skinId);
    RewardShowAni::showSkinAni(skinId, skin ? Config::Language::Get(skin->name) : std::string());
}

void onHeroSendDestroyed(std::function<void()> action) {
    if (auto* panel = Pre_HeroSend::instance.get()) panel->addCallBackOnClose(std::move(action));
}

}  // namespace panel_fx
