/*
 * Plays star bursts and recycles their nodes. A request takes a node from the pool or makes one,
 * places and activates it, then plays it; after kLife the node hides and returns to the pool. The
 * pool is static, so bursts share it whatever parent they had, and its references are weak, so it
 * keeps no node alive.
 */
#include "minigame/Pre_Stars.h"

#include <algorithm>

#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "framework/GameServices.h"
#include "minigame/Pre_YangGame.h"

std::size_t Pre_Stars::pooled() {
    std::erase_if(pool_,
                  [](const engine::WeakRef<engine::Node>& n) { return !n.get() || n->isDestroying(); });
    return pool_.size();
}

engine::Node* Pre_Stars::creatStarts(engine::Node& parent) {
    // Sweeps out dead entries first, so the last one can be used below without a check.
    pooled();
    if (!pool_.empty()) {
        engine::Node* reused = pool_.back().get();
        pool_.pop_back();
        reused->setParent(parent, false);
        return reused;
    }
    const Pre_YangGame* game = Pre_YangGame::instance();
    if (!game || !GameServices::installed()) return nullptr;
    engine::Node* made = GameServices::get().instantiate(game->starTemplate, parent);
    if (made) made->setName("Pre_Stars");
    return made;
}

void Pre_Stars::showAt(engine::Node& parent, engine::Vec3 position) {
    engine::Node* burst = creatStarts(parent);
    if (!burst) return;
    burst->setLocalPosition(position);
    burst->setActive(true);
    if (auto* stars = burst->getComponent<Pre_Stars>()) stars->play();
}

void Pre_Stars::play() {
    engine::Node& n = node();
    auto& tweens = engine::TweenSystem::of(scene());
    tweens.killTweensOf(n);
    // A pooled burst still has the end state of its last run, scale 1.2 and a turn of 90 degrees,
    // so both are reset before the tweens start.
    n.rect().localScale = {0.3f, 0.3f, 1};
    n.rect().eulerAngles.z = 0;
    engine::tweenScale(n, 1.2f, kBurst).setEase(engine::Ease::OutBack);
    engine::tweenRotationZ(n, 90, kLife).setEase(engine::Ease::Linear);
    auto self = n.handle();
    tweens
        .delayedCall(kLife,
                     [self] {
                         engine::Node* done = self.get();
                         // A node on its way out must not enter the pool.
                         if (!done || done->isDestroying()) return;
                         done->setActive(false);
                         pool_.push_back(self);
                     })
        .linkTo(n);
}
