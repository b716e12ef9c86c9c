/*
 * Shows pooled one-shot effects. A show call takes an object from the pool of its class, places it
 * if a position is given, and starts its animation through beginPlay. From then on nobody has to
 * track it: the "complete" event reaches onComplete, which hands the node back to the pool that
 * pool() names. Subclasses differ only in their template field, their pool and what they set
 * before playing.
 */
#include "framework/Pre_AnimatedEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"

namespace {

// Replays the effect's animation from its start (the default state when `state` is empty):
// a reused object would otherwise sit on the last frame of its previous play.
void restartAnimation(engine::Node& animatorNode, const std::string& state) {
    auto* animator = animatorNode.getComponent<engine::Animator>();
    if (!animator) return;
    std::string target = state;
    // An empty `state` falls back to the controller's default; without a controller, or with no
    // default set, the target stays empty and nothing is played.
    if (target.empty() && animator->controller()) target = animator->controller()->defaultState;
    if (target.empty()) return;
    if (!animator->play(target, 0))
        engine::Log::warning("effect animation has no state " + target + " on " + animatorNode.path());
}

}  // namespace

void Pre_AnimatedEffect::reportMissingEffect(engine::Node& node, const std::string& path,
                                             std::string_view type) {
    // The node is destroyed rather than given back, since the pool would otherwise hand out the
    // same unusable object again.
    engine::Log::error(path + " has no " + std::string(type) + " on its root");
    node.destroy();
}

void Pre_AnimatedEffect::read(const engine::SceneReader& reader) {
    reader.nodeRef("animator", animator_);
}

engine::Node& Pre_AnimatedEffect::animatorNode() const {
    engine::Node* n = animator_.get();
    return n ? *n : node();
}

void Pre_AnimatedEffect::start() {
    AnimatorEvent::on(animatorNode(), "complete",
                      AnimatorEvent::Action(this, &Pre_AnimatedEffect::onComplete));
}

void Pre_AnimatedEffect::beginPlay(const std::string& state) {
    playing_ = true;
    restartAnimation(animatorNode(), state);
}

void Pre_AnimatedEffect::onComplete(const AnimatorEvent::EventData&) {
    playing_ = false;
    pool().give(node());
}

Pre_sabig* Pre_sabig::show(engine::Node& parent) {
    auto* effect = takeFrom<Pre_sabig>(pool_, &ObjectTemplates::Pre_sabig, parent);
    if (effect) effect->beginPlay();
    return effect;
}

Pre_sabiz* Pre_sabiz::show(engine::Node& parent) {
    auto* effect = takeFrom<Pre_sabiz>(pool_, &ObjectTemplates::Pre_sabiz, parent);
    if (effect) effect->beginPlay();
    return effect;
}

Pre_xingup* Pre_xingup::show(engine::Node& parent, engine::Vec2 localPosition) {
    auto* effect = takeFrom<Pre_xingup>(pool_, &ObjectTemplates::Pre_xingup, parent);
    if (!effect) return nullptr;
    // Set on each show, because a reused object still has the position of its previous one.
    effect->node().setLocalPosition(localPosition);
    effect->beginPlay();
    return effect;
}
