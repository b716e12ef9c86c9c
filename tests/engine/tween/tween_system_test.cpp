/*
 * Drives single tweens through the scene's step and checks values, callbacks and handles at chosen
 * times. TweenSystem::of attaches the system to the scene, the system creates tweens and returns
 * handles, and each step advances the active ones. Most cases use linear easing and steps of 0.25
 * or 0.5 s, so the expected values are simple fractions. The later tests cover tweens bound to
 * nodes and callbacks that kill or start tweens while the system is walking through them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

class TweenTest : public ::testing::Test {
  protected:
    // Declared before tweens, because members are initialised in order and the reference below
    // needs a living scene.
    Scene scene;
    TweenSystem& tweens = TweenSystem::of(scene);
    float value = 0;

    TweenHandle tweenValue(float to, float duration) {
        // The getter supplies the starting value, so the tween runs from whatever value holds when
        // it begins.
        return tweens.to<float>([this] { return value; }, [this](const float& v) { value = v; }, to, duration)
            .setEase(Ease::Linear);
    }
    void steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) scene.step(dt);
    }
};

}  // namespace

TEST_F(TweenTest, OfAddsTheSystemOnceAndRunsItInTheTweenPhase) {
    // The fixture has already asked once; a second call must find that system instead of adding
    // another.
    EXPECT_EQ(&TweenSystem::of(scene), &tweens);
    EXPECT_EQ(scene.system<TweenSystem>(), &tweens);
}

TEST_F(TweenTest, OneSecondAtSixtyFramesEndsOnTheSixtiethFrameExactlyOnce) {
    int completions = 0;
    int completedOnFrame = -1;
    TweenHandle h = tweenValue(10, 1.f).onComplete([&] {
        ++completions;
        completedOnFrame = static_cast<int>(scene.frameCount());
    });
    // Sixty additions of a rounded 1/60 need not sum to exactly 1. The tween must still end on
    // frame 60, not 61, and land on exactly 10.
    steps(59);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.isActive());
    EXPECT_LT(value, 10.f);
    steps(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOnFrame, 60);
    EXPECT_EQ(value, 10.f);
    EXPECT_FALSE(h.isActive());
    // More frames show that the finished tween has left the system and does not complete again.
    steps(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, StartsFromTheValueAtTheEndOfItsDelay) {
    value = 5;
    tweenValue(15, 1.f).setDelay(0.5f);
    scene.step(0.25f);
    value = 10;  // changed during the delay: the tween starts from here
    scene.step(0.25f);
    EXPECT_FLOAT_EQ(value, 10.f);
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(value, 12.5f);
}

TEST_F(TweenTest, FromToAndEaseShapeTheValue) {
    // There is no getter here, as the start is given. InQuad at one half is 0.25, so 100 + 0.25 *
    // 100 = 125.
    tweens.fromTo<float>([this](const float& v) { value = v; }, 100, 200, 1.f).setEase(Ease::InQuad);
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(value, 125.f);
}

// A negative loop count means endless. The list length sets how long the test runs: eight halves
// are 4 s, hence four finished cycles for YoyoForever.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Value after each 0.5 s of a 0→10 tween of 1 s; a restart shows the new cycle's start.
    std::vector<float> expectedAtHalves;
    int stepCompletes;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValuesAndCycleCountsFollowTheLoopType) {
    const LoopCase& c = GetParam();
    int stepCompletes = 0;
    int completes = 0;
    TweenHandle h = tweenValue(10, 1.f)
                        .setLoops(c.loops, c.type)
                        .onStepComplete([&] { ++stepCompletes; })
                        .onComplete([&] { ++completes; });
    for (std::size_t i = 0; i < c.expectedAtHalves.size(); ++i) {
        scene.step(0.5f);
        // At 1 s Restart shows 0, the start of the next cycle, yet its last entry is 10 because no
        // cycle follows. Incremental adds 10 per cycle, which gives 15 and 20 in the second.
        EXPECT_FLOAT_EQ(value, c.expectedAtHalves[i]) << "after " << static_cast<double>(i + 1) * 0.5 << " s";
    }
    EXPECT_EQ(stepCompletes, c.stepCompletes);
    // An endless tween reports each cycle but does not complete, and its handle stays active.
    EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
    EXPECT_EQ(h.isActive(), c.loops < 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, {5, 0, 5, 0, 5, 10}, 3},
                      LoopCase{"Yoyo", LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}, 3},
                      LoopCase{"Incremental", LoopType::Incremental, 2, {5, 10, 15, 20}, 2},
                      LoopCase{"YoyoForever", LoopType::Yoyo, -1, {5, 10, 5, 0, 5, 10, 5, 0}, 4}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, LoopedTweenStepsEachCycleEvenOnOneLongFrame) {
    int stepCompletes = 0;
    int completes = 0;
    tweenValue(10, 0.1f).setLoops(5).onStepComplete([&] { ++stepCompletes; }).onComplete([&] {
        ++completes;
    });
    // Five cycles take 0.5 s, so this single step covers them all; each is still reported
    // separately.
    scene.step(2.f);
    EXPECT_EQ(stepCompletes, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, DelayedCallFiresOnceOnTime) {
    int calls = 0;
    tweens.delayedCall(0.5f, [&] { ++calls; });
    // 29 frames are just short of 0.5 s, and the next one reaches it.
    steps(29);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1);
    steps(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillWithoutCompleteFreezesAndSkipsTheCallback) {
    bool completed = false;
    TweenHandle h = tweenValue(10, 1.f).onComplete([&] { completed = true; });
    scene.step(0.5f);
    h.kill();
    EXPECT_FALSE(h.isActive());
    scene.step(1.f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_FALSE(completed);
    // Even a request to complete must not bring back the callback once the tween has been killed.
    h.kill(true);  // a dead handle does nothing
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    int completed = 0;
    TweenHandle h = tweenValue(10, 1.f).setDelay(5.f).onComplete([&] { ++completed; });
    // Still inside its 5 s delay, the tween has not moved, yet completing it applies the end value
    // and runs the callback.
    h.kill(true);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completed, 1);
    scene.step(10.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensSafely) {
    TweenHandle h = tweenValue(10, 0.1f);
    scene.step(1.f);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(h.get(), nullptr);  // dropped after finishing
    // Setters on a finished tween's handle do nothing but still return the handle, so chains need
    // no check first.
    h.setEase(Ease::OutBack).setLoops(3).onComplete([] {}).pause();
    h.kill(true);
    EXPECT_EQ(h.completedLoops(), 0);
    TweenHandle empty;
    EXPECT_FALSE(empty.isActive());
    empty.kill();
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    TweenHandle h = tweenValue(10, 1.f);
    scene.step(0.25f);
    h.pause();
    EXPECT_FALSE(h.isPlaying());
    // The paused second does not count, so after play the tween needs only another 0.25 s to reach
    // 5.
    scene.step(1.f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    h.play();
    scene.step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    tweenValue(10, 1.f).setUnscaled();
    tweens.to<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 10, 1.f)
        .setEase(Ease::Linear);
    // With a scale of 0 the second tween gets no time at all, while the unscaled one still moves
    // by the full 0.5 s.
    scene.setTimeScale(0.f);
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_FLOAT_EQ(scaled, 0.f);
}

TEST_F(TweenTest, NodeTweensMoveTheTransform) {
    Node& node = scene.root().createChild("n");
    // The z of 7 shows later that a two-dimensional move leaves the depth alone.
    node.setLocalPosition(Vec3{0, 0, 7});
    tweenLocalPosition(node, Vec2{100, 50}, 1.f).setEase(Ease::Linear);
    tweenScale(node, 2.f, 1.f).setEase(Ease::Linear);
    tweenRotationZ(node, 90, 1.f).setEase(Ease::Linear);
    tweenSize(node, Vec2{200, 300}, 1.f).setEase(Ease::Linear);
    scene.step(0.5f);
    EXPECT_EQ(node.localPosition(), (Vec3{50, 25, 7}));
    EXPECT_EQ(node.rect().localScale, (Vec3{1.5f, 1.5f, 1}));
    EXPECT_FLOAT_EQ(node.rect().eulerAngles.z, 45.f);
    // Halfway to 200, 300 from a size of 100, 100.
    EXPECT_EQ(node.size(), (Vec2{150, 200}));
    scene.step(0.5f);
    tweenLocalY(node, 80, 1.f).setEase(Ease::Linear);
    scene.step(0.5f);
    // The y tween starts from 50, so its midpoint is 65, while x keeps the 100 it reached before.
    EXPECT_EQ(node.localPosition(), (Vec3{100, 65, 7}));
    tweenAnchoredPosition(node, Vec2{-20, 30}, 0.5f);
    scene.step(0.5f);
    // The y tween towards 80 also ends in this step, so the expected 30 depends on the tween added
    // later being applied after it.
    EXPECT_EQ(node.anchoredPosition(), (Vec2{-20, 30}));
}

TEST_F(TweenTest, AlphaTweenKeepsTheColour) {
    Node& owner = scene.root().createChild("img");
    Color c{0.2f, 0.4f, 0.6f, 1};
    // The node only decides how long the tween lives; the colour itself is reached through the
    // getter and setter.
    tweenAlpha(
        owner, [&] { return c; }, [&](const Color& v) { c = v; }, 0.f, 1.f)
        .setEase(Ease::Linear);
    scene.step(0.5f);
    EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirNode) {
    Node& node = scene.root().createChild("n");
    bool completed = false;
    TweenHandle h = tweenLocalX(node, 100, 1.f).onComplete([&] { completed = true; });
    scene.step(0.5f);
    node.destroy();
    scene.step(0.5f);  // the node still exists during this frame but is on its way out
    scene.step(0.5f);
    EXPECT_FALSE(h.isActive());
    // Losing the node is not a completion, so the callback stays silent.
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfNodeLeavesOthersRunning) {
    Node& a = scene.root().createChild("a");
    Node& b = scene.root().createChild("b");
    int completedA = 0;
    tweenLocalX(a, 100, 1.f).onComplete([&] { ++completedA; });
    tweenLocalY(a, 100, 1.f).onComplete([&] { ++completedA; });
    TweenHandle hb = tweenLocalX(b, 100, 1.f);
    scene.step(0.5f);
    // Passing true completes both tweens before they are removed, and the return value counts
    // those killed.
    EXPECT_EQ(tweens.killTweensOf(a, true), 2);
    EXPECT_EQ(completedA, 2);
    EXPECT_EQ(a.localPosition().x, 100.f);
    EXPECT_TRUE(hb.isActive());
    // Nothing is left on this node, so a second call finds none.
    EXPECT_EQ(tweens.killTweensOf(a), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheWalk) {
    float other = 0;
    TweenHandle victim = tweens.to<float>([&] { return other; }, [&](const float& v) { other = v; }, 10, 1.f);
    TweenHandle started;
    int selfUpdates = 0;
    // Declared apart from its tween so that the lambda can capture it by reference and find the
    // handle filled in when it runs.
    TweenHandle self;
    self = tweenValue(10, 1.f).onUpdate([&] {
        ++selfUpdates;
        self.kill();  // kills itself from its own callback
    });
    tweens.delayedCall(0.1f, [&] {
        victim.kill();
        // A tween is added and then all are killed inside one callback, so the system's list
        // changes in both ways during its own walk.
        started = tweens.delayedCall(0.1f, [] {});
        tweens.killAll();  // also kills the one just started, safely
    });
    // Ten frames are about 0.17 s, enough for the 0.1 s call to fire. The self-killing tween is
    // updated on the first frame only.
    steps(10);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FALSE(victim.isActive());
    EXPECT_FALSE(started.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TweenStartedInACallbackBeginsMovingNextFrame) {
    TweenHandle second;
    tweens.delayedCall(0.5f, [&] { second = tweenValue(10, 1.f); });
    scene.step(0.5f);
    // The new tween is active at once but gets none of the current step, so value stays 0 until
    // the next one.
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(value, 0.f);
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
}
