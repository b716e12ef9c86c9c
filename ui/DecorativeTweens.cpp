/*
 * Builds the tweens that DecorativeTween starts on enable and kills on disable, through the handle
 * each play() returns. The move, rotation, scale and size kinds first put the node at its start
 * value, because the tween calls name only the target. AniImgFillAmount stands apart: it runs on
 * demand through playOnce() and uses its parent's active state as its busy flag.
 */
#include "ui/DecorativeTweens.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace {
constexpr int kForever = -1;
constexpr float kRedDotRest = 1.5f;
}  // namespace

void AniMoveLoop::read(const engine::SceneReader& r) {
    from = r.getVec3("from", from);
    to = r.getVec3("to", to);
    tm = r.getFloat("tm", tm);
}

engine::TweenHandle AniMoveLoop::play() {
    // Without this, enabling again after a stop halfway would begin the swing from the halfway
    // point.
    node().setLocalPosition(from);
    return engine::tweenLocalPosition(node(), to, tm)
        .setEase(engine::Ease::InOutSine)
        .setLoops(kForever, engine::LoopType::Yoyo);
}

void AniRedDot::read(const engine::SceneReader& r) {
    startPos = r.getVec3("startPos", startPos);
    endPos = r.getVec3("endPos", endPos);
    time = r.getFloat("time", time);
}

// One round is four legs plus the rest: with the default time, 4 x 0.3 + 1.5 = 2.7 s. The starting
// angle is not reset, so the first leg turns from whatever angle the node has.
engine::TweenHandle AniRedDot::play() {
    auto seq = engine::TweenSystem::of(scene()).sequence();
    for (int i = 0; i < 2; ++i) {
        seq.append(engine::tweenRotationZ(node(), startPos.z, time));
        seq.append(engine::tweenRotationZ(node(), endPos.z, time));
    }
    seq.appendInterval(kRedDotRest);
    // sequence() is given no node, so the sequence as a whole is tied to this one here.
    seq.linkTo(node());
    return seq.setLoops(kForever, engine::LoopType::Restart);
}

void AniRotation::read(const engine::SceneReader& r) {
    endVale = r.getVec3("endVale", endVale);
    tm = r.getFloat("tm", tm);
}

engine::TweenHandle AniRotation::play() {
    // Each run starts at 0. With the default -360 the end looks like the start, so the restart is
    // seamless; an angle that is not a full turn would jump back.
    node().rect().eulerAngles = {0, 0, 0};
    auto handle = engine::tweenRotationZ(node(), endVale.z, tm).setEase(engine::Ease::Linear);
    return once() ? handle : handle.setLoops(kForever, engine::LoopType::Restart);
}

void AniScale::read(const engine::SceneReader& r) {
    fromScale = r.getVec3("fromScale", fromScale);
    toScale = r.getVec3("toScale", toScale);
    tm = r.getFloat("tm", tm);
}

engine::TweenHandle AniScale::play() {
    node().rect().localScale = fromScale;
    return engine::tweenScale(node(), toScale, tm)
        .setEase(engine::Ease::Linear)
        .setLoops(kForever, engine::LoopType::Yoyo);
}

void AniSize::read(const engine::SceneReader& r) {
    fromSize = r.getVec2("fromSize", fromSize);
    toSize = r.getVec2("toSize", toSize);
    tm = r.getFloat("tm", tm);
}

engine::TweenHandle AniSize::play() {
    node().setSize(fromSize);
    auto self = handleAs(this);
    return engine::tweenSize(node(), toSize, tm)
        .setEase(engine::Ease::Linear)
        .setLoops(kForever, engine::LoopType::Yoyo)
        .onStepComplete([self] {
            // `onComplete` is looked up at the end of each leg, so it can be set or replaced while
            // the tween runs.
            if (auto* s = self.get(); s && s->onComplete) s->onComplete();
        });
}

void AniImgFillAmount::read(const engine::SceneReader& r) {
    tm = r.getFloat("tm", tm);
}

void AniImgFillAmount::playOnce() {
    engine::Node* parent = node().parent();
    auto* img = node().getComponent<engine::Image>();
    // A parent that is already active means a fill is running, so a second call is ignored. The
    // parent must therefore start hidden for the first call to play.
    if (!parent || !img || parent->activeSelf()) return;
    parent->setActive(true);
    img->setFillAmount(0);
    auto ref = img->handleAs(img);
    auto parentRef = parent->handle();
    // The closures hold handles, so an image or parent destroyed during the fill is skipped rather
    // than touched.
    handle_ = engine::tweenFloat(
                  node(), [ref] { return ref ? ref->fillAmount() : 0.f; },
                  [ref](const float& v) {
                      if (auto* i = ref.get()) i->setFillAmount(v);
                  },
                  1.f, tm)
                  .setEase(engine::Ease::Linear)
                  .onComplete([parentRef] {
                      if (auto* p = parentRef.get()) p->setActive(false);
                  });
}
