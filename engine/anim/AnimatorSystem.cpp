/*
 * Keeps one list of a scene's animators and advances them by scaled or unscaled frame time, while
 * letting them join or leave in the middle of the walk.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

AnimatorSystem& AnimatorSystem::of(Scene& scene) {
    if (auto* existing = scene.system<AnimatorSystem>()) return *existing;
    return scene.addSystem(FramePhase::Animation, std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::add(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimatorSystem::remove(const Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during the walk would shift later animators down a slot, so the one after the
    // removed entry could miss its frame.
    if (walking_) {
        *it = nullptr;
        holes_ = true;
    } else
        animators_.erase(it);
}

void AnimatorSystem::advance(const FrameTime& t) {
    // Animators awoken by an event handler during the walk start moving next frame.
    const std::size_t count = animators_.size();
    walking_ = true;
    // Walks by index because add() may reallocate the vector, which would invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (a && a->enableDelivered()) a->advance(a->unscaledTime() ? t.unscaledDt : t.dt);
    }
    walking_ = false;
    // Compacts only once no index is in use.
    if (holes_) std::erase(animators_, nullptr);
    holes_ = false;
}

std::size_t AnimatorSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Animator* a) { return a != nullptr; }));
}

}  // namespace engine
