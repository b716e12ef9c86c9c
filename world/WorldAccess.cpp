/*
 * Gives the world code short calls to shared data, services, UI components and tweens. The record
 * getters hand out references to the global records, so a write through them changes the shared
 * state directly; the service getters need GameServices to be in place. The wv helpers look up the
 * component on each call and keep nothing between calls. The wt helpers start a tween or timer and
 * return without waiting, and most take a callback for the end.
 */
#include "world/WorldAccess.h"

#include "data/Data.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/GameServices.h"

GameData& WorldData::game() {
    return Data::gameData;
}
UserData& WorldData::user() {
    return Data::userData;
}
AdBuffData& WorldData::adBuff() {
    return Data::adBuffData;
}
RunTimeData& WorldData::runTime() {
    return Data::runTimeData;
}
engine::Random& WorldData::random() {
    return GameServices::get().random();
}
engine::SettingsStore& WorldData::store() {
    return GameServices::get().settings();
}
std::int64_t WorldData::nowMs() {
    return GameServices::get().clock().nowMs();
}
int WorldData::guide() {
    return Data::userData.guide;
}

namespace wv {

void show(const NodeRef& node, bool visible) {
    // Compares with the node's own flag, not with what it inherits from its parents, and leaves
    // the node untouched when nothing changes.
    if (auto* n = node.get(); n && n->activeSelf() != visible) n->setActive(visible);
}

bool shown(const NodeRef& node) {
    auto* n = node.get();
    return n && n->activeSelf();
}

void setText(const NodeRef& node, std::string_view text) {
    auto* n = node.get();
    if (!n) return;
    // The text may sit on the node itself or on a child, the node's own coming first. An unchanged
    // string is not set again, so callers can repeat it freely.
    auto* t = n->getComponent<engine::Text>();
    if (!t) t = n->getComponentInChildren<engine::Text>();
    if (t && t->text() != text) t->setText(std::string(text));
}

void setFill(const NodeRef& node, float amount) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>()) img->setFillAmount(amount);
}

void setSprite(const NodeRef& node, std::string_view sprite) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>(); img && img->sprite() != sprite)
            img->setSprite(std::string(sprite));
}

void setColor(const NodeRef& node, engine::Color color) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>()) img->setColor(color);
}

void setImageEnabled(const NodeRef& node, bool enabled) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>()) img->setEnabled(enabled);
}

void setScaleX(const NodeRef& node, float sx) {
    // Replaces x alone, so a negative value mirrors the node and leaves its height as it is.
    if (auto* n = node.get()) n->rect().localScale.x = sx;
}

void destroyChildren(const NodeRef& node) {
    if (auto* n = node.get())
        for (std::size_t i = 0; i < n->childCount(); ++i) n->child(i)->destroy();
}

float scrollPosition(engine::Node& scrollView) {
    auto* s = scrollView.getComponent<engine::ScrollRect>();
    // Without a scroll component the answer is 0, which callers cannot tell from being at the
    // bottom.
    return s ? s->normalizedPosition() : 0.f;
}

void setScrollPosition(engine::Node& scrollView, float position) {
    if (auto* s = scrollView.getComponent<engine::ScrollRect>()) s->setNormalizedPosition(position);
}

void setScrollInput(engine::Node& scrollView, bool enabled) {
    if (auto* s = scrollView.getComponent<engine::ScrollRect>()) s->setEnabled(enabled);
}

NodeRef instantiate(std::string_view path, engine::Node& parent) {
    // The empty handle stands both for services not yet installed and for a template that could
    // not be made, so callers test the handle before use.
    if (!GameServices::installed()) return {};
    engine::Node* made = GameServices::get().instantiate(std::string(path), parent);
    return made ? made->handle() : NodeRef{};
}

}  // namespace wv

namespace wt {

void delay(engine::Node& owner, float seconds, Action action) {
    // The timer is linked to the owner, so an action that must still run after an effect is gone
    // belongs on a node that outlives the effect.
    engine::TweenSystem::of(owner.scene()).delayedCall(seconds, std::move(action)).linkTo(owner);
}

void moveLocalX(engine::Node& node, float x, float seconds, Action onDone) {
    auto h = engine::tweenLocalX(node, x, seconds).setEase(engine::Ease::Linear);
    // Tested first because calling an empty std::function throws.
    if (onDone) h.onComplete(std::move(onDone));
}

void fadeImage(engine::Node& node, float alpha, float seconds, Action onDone) {
    auto* img = node.getComponent<engine::Image>();
    // With no picture to fade, the callback runs before this returns, so a caller that gives the
    // node back in it still gets to do so.
    if (!img) {
        if (onDone) onDone();
        return;
    }
    // The alpha alone, read and written straight on the picture: footprints fade this way by
    // the thousand, and each layer of wrapped callbacks costs allocations per footprint.
    auto ref = img->handleAs(img);
    // The image is held weakly: once it is gone the getter answers 1 and the setter does nothing.
    // Each step reads the colour afresh, so a change of red, green or blue during the fade
    // survives.
    auto h = engine::TweenSystem::of(node.scene())
                 .to<float>([ref] { return ref ? ref->color().a : 1.f; },
                            [ref](const float& a) {
                                if (auto* i = ref.get()) {
                                    engine::Color c = i->color();
                                    c.a = a;
                                    i->setColor(c);
                                }
                            },
                            alpha, seconds)
                 .linkTo(node);
    if (onDone) h.onComplete(std::move(onDone));
}

void anchoredY(engine::Node& node, float y, float seconds) {
    // x is read once, when the tween starts, and is the x it aims for.
    engine::tweenAnchoredPosition(node, {node.anchoredPosition().x, y}, seconds);
}

void tweenVec3(engine::Node& owner, engine::Vec3 from, engine::Vec3 to, float seconds,
               std::function<void(engine::Vec3)> onStep, Action onDone) {
    // onStep is called without a test and must not be empty; onDone may be.
    auto h = engine::TweenSystem::of(owner.scene())
                 .fromTo<engine::Vec3>([step = std::move(onStep)](const engine::Vec3& v) { step(v); }, from,
                                       to, seconds)
                 .linkTo(owner);
    if (onDone) h.onComplete(std::move(onDone));
}

}  // namespace wt
