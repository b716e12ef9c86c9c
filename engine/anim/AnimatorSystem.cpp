#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

AnimatorSystem& AnimatorSystem::of(Scene& scene) {
    if (auto* existing = scene.system<AnimatorSystem>()) return *existing;
    return scene.addSystem(FramePhase::Animation, std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::add(Animator& animator) {
    animators_.push_back(animator.handleAs(&animator));
}

void AnimatorSystem::advance(const FrameTime& t) {
    // Animators awoken by an event handler during the walk start moving next frame.
    const std::size_t count = animators_.size();
    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            sawDead = true;
            continue;
        }
        if (a->enableDelivered()) a->advance(a->unscaledTime() ? t.unscaledDt : t.dt);
    }
    if (sawDead) std::erase_if(animators_, [](const WeakRef<Animator>& a) { return !a; });
}

std::size_t AnimatorSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto& a) { return bool(a); }));
}

}  // namespace engine
