/*
 * Plays pooled coin and diamond bursts through one shared instance. The static calls do nothing
 * when no instance is registered; otherwise play() takes a burst from the pool, resets its parts,
 * starts their tweens and schedules its return. All tweens are timed as shares of kBurstTime so
 * that they end no later than the moment the burst goes back to the pool.
 */
#include "ui/EffectsAni.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "framework/DisplayOptions.h"
#include "framework/ObjectPool.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kFlyDistance = 260;

// Fades from the current colour to alpha 0 after `delay`. A node without an Image is left alone,
// and the handles cover an image destroyed before the fade ends.
void fadeOut(engine::Node& n, float delay, float seconds) {
    auto* img = n.getComponent<engine::Image>();
    if (!img) return;
    auto ref = img->handleAs(img);
    engine::tweenAlpha(
        n, [ref] { return ref ? ref->color() : engine::Color::white(); },
        [ref](const engine::Color& c) {
            if (auto* i = ref.get()) i->setColor(c);
        },
        0.f, seconds)
        .setDelay(delay);
}

// A pooled node comes back with the alpha 0 its last fade left, and would stay invisible without
// this.
void resetAlpha(engine::Node& n) {
    if (auto* img = n.getComponent<engine::Image>()) {
        engine::Color c = img->color();
        c.a = 1;
        img->setColor(c);
    }
}
}  // namespace

void EffectsAni::read(const engine::SceneReader& r) {
    coinBurst = r.getString("coinBurst", coinBurst);
    diamondBurst = r.getString("diamondBurst", diamondBurst);
}

void EffectsAni::awake() {
    // The first live instance keeps the role; later ones do not replace it.
    if (!instance_) instance_ = handleAs(this);
}

void EffectsAni::onDestroy() {
    // Only the registered instance clears the handle, so destroying a spare one leaves the effects
    // working.
    if (instance_.get() == this) instance_ = {};
}

void EffectsAni::coinAni() {
    if (auto* fx = instance()) fx->play(fx->coinBurst);
}

void EffectsAni::diamondAni() {
    if (auto* fx = instance()) fx->play(fx->diamondBurst);
}

void EffectsAni::play(const std::string& path) {
    // The burst pulses over the middle of the screen: left out for a player who asked for less motion.
    if (!DisplayOptions::screenPulses()) return;
    engine::Node* burst = ObjectPool::instance().create(path, node());
    if (!burst) return;
    burst->setLocalPosition(engine::Vec3{});
    // Moved to the end of the siblings so that a reused burst draws over those already playing.
    burst->setAsLastSibling();
    auto& tweens = engine::TweenSystem::of(scene());
    if (engine::Node* glow = burst->find("glow")) {
        // Leftover tweens from an earlier use would fight the values set below. The glow then
        // grows for 0.45 s and fades for the next 0.45 s while turning all the time.
        tweens.killTweensOf(*glow);
        resetAlpha(*glow);
        glow->rect().localScale = {0.2f, 0.2f, 1};
        engine::tweenScale(*glow, {1.2f, 1.2f, 1}, kBurstTime * 0.5f).setEase(engine::Ease::OutBack);
        engine::tweenRotationZ(*glow, 90, kBurstTime);
        fadeOut(*glow, kBurstTime * 0.5f, kBurstTime * 0.5f);
    }
    if (engine::Node* pieces = burst->find("pieces")) {
        const std::size_t n = pieces->childCount();
        for (std::size_t i = 0; i < n; ++i) {
            engine::Node& piece = *pieces->child(i);
            tweens.killTweensOf(piece);
            resetAlpha(piece);
            piece.setLocalPosition(engine::Vec2{0, 0});
            piece.rect().localScale = {0.5f, 0.5f, 1};
            // Spreads the pieces evenly around the circle, with 0.3 rad of offset: 8 pieces sit 45
            // degrees apart.
            const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
            // Neighbours fly to different distances in a cycle of three: 182, 221 and 260.
            const float reach = kFlyDistance * (0.7f + 0.3f * static_cast<float>(i % 3) / 2.f);
            engine::tweenLocalPosition(piece, engine::Vec2{reach * std::cos(angle), reach * std::sin(angle)},
                                       kBurstTime * 0.6f)
                .setEase(engine::Ease::OutCubic);
            engine::tweenScale(piece, {1, 1, 1}, kBurstTime * 0.4f);
            // The fade starts at 0.54 s, just as the flight ends, and finishes at 0.9 s.
            fadeOut(piece, kBurstTime * 0.6f, kBurstTime * 0.4f);
        }
    }
    // Counted only once a burst exists; the delayed call below takes it off again.
    ++playing_;
    auto self = handleAs(this);
    auto ref = burst->handle();
    tweens
        .delayedCall(kBurstTime,
                     [self, ref, path] {
                         // The count and the return to the pool are checked separately, so losing
                         // one object does not stop the other's clean-up. `path` must be the one
                         // given to create().
                         if (auto* fx = self.get()) --fx->playing_;
                         if (auto* b = ref.get()) ObjectPool::instance().back(path, *b);
                     })
        .linkTo(node());
}
