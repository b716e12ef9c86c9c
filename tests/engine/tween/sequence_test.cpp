/*
 * Builds sequences of tweens, pauses and callbacks, steps the scene by chosen times and checks the
 * values that result. The tweens are linear, so each expected number follows directly from the
 * share of time elapsed. Callbacks write to a log stamped with the scene's frame number, which
 * shows both their order and when they fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
  protected:
    Scene scene;
    TweenSystem& tweens = TweenSystem::of(scene);
    float a = 0;
    float b = 0;
    std::vector<std::string> log;

    TweenHandle tween(float& target, float to, float duration) {
        // The lambdas keep a reference to target, so it must outlive the tween; the tests pass
        // fixture members.
        return tweens
            .to<float>([&target] { return target; }, [&target](const float& v) { target = v; }, to, duration)
            .setEase(Ease::Linear);
    }
    auto note(std::string what) {
        // The frame number is read when the callback fires, not when it is made.
        return [this, what] { log.push_back(what + "@" + std::to_string(scene.frameCount())); };
    }
};

}  // namespace

TEST_F(SequenceTest, AppendIntervalAndJoinLayOutTheTimeline) {
    // a: 0..1 s, pause 0.5 s, b: 1.5..2.5 s, joined a back to 0 over 1.5..2 s.
    SequenceHandle seq = tweens.sequence()
                             .append(tween(a, 10, 1.f))
                             .appendInterval(0.5f)
                             .append(tween(b, 10, 1.f))
                             .join(tween(a, 0, 0.5f));
    EXPECT_DOUBLE_EQ(seq.duration(), 2.5);
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    scene.step(0.75f);  // 1.25 s: in the interval
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 0);
    // At 1.75 s, b is a quarter through its second (2.5) and a is halfway through 0.5 s on its way
    // from 10 to 0 (5).
    scene.step(0.5f);  // 1.75 s
    EXPECT_FLOAT_EQ(b, 2.5f);
    EXPECT_FLOAT_EQ(a, 5);
    scene.step(1.f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, CallbacksFireOnceWhenTheirTimeIsPassed) {
    tweens.sequence()
        .appendCallback(note("start"))
        .append(tween(a, 10, 0.5f).onComplete(note("a done")))
        .appendCallback(note("middle"))
        .insertCallback(0.25f, note("quarter"))
        .appendInterval(0.5f)
        .appendCallback(note("end"))
        .onComplete(note("complete"));
    // Steps of 0.1 s turn times into frames: 0.25 s is first passed on frame 3, 0.5 s on frame 5
    // and 1 s on frame 10. The inserted callback does not move the end of the time line, so the
    // interval still starts at 0.5 s.
    for (int i = 0; i < 30; ++i) scene.step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "quarter@3", "a done@5", "middle@5", "end@10",
                                             "complete@10"}));
}

TEST_F(SequenceTest, InsertPlacesATweenAtAnAbsoluteTime) {
    tweens.sequence().append(tween(a, 10, 2.f)).insert(1.f, tween(b, 10, 0.5f));
    // a has run 1.25 of 2 s, and b 0.25 of 0.5 s.
    scene.step(1.25f);
    EXPECT_FLOAT_EQ(a, 6.25f);
    EXPECT_FLOAT_EQ(b, 5.f);
}

TEST_F(SequenceTest, ChildrenStartFromTheValueWhenTheirTurnComes) {
    tweens.sequence().append(tween(a, 10, 1.f)).append(tween(a, 20, 1.f));
    scene.step(1.5f);
    EXPECT_FLOAT_EQ(a, 15.f);  // second child read 10 when it began
}

TEST_F(SequenceTest, LoopingSequenceRewindsChildrenAndRepeatsCallbacks) {
    int ends = 0;
    int completes = 0;
    tweens.sequence()
        .append(tween(a, 10, 1.f))
        .appendCallback([&] { ++ends; })
        .setLoops(3, LoopType::Restart)
        .onComplete([&] { ++completes; });
    scene.step(1.5f);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_EQ(ends, 1);
    // One long step crosses the two remaining cycle ends, and each must fire its callback.
    scene.step(10.f);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(a, 10);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    tweens.sequence().append(tween(a, 10, 1.f)).append(tween(b, 10, 1.f)).setLoops(2, LoopType::Yoyo);
    scene.step(2.f);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 10);
    // Going backwards the last child rewinds first: at 2.5 s b is half undone while a has not
    // moved, and at 3.5 s a is half undone too.
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_FLOAT_EQ(a, 10);
    scene.step(1.f);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(a, 5);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsIt) {
    SequenceHandle seq;
    // The callback captures the variable by reference, so it sees the handle assigned here once
    // the chain is built.
    seq = tweens.sequence()
              .append(tween(a, 10, 1.f))
              .appendCallback([&] { seq.kill(); })
              .append(tween(b, 10, 1.f));
    // The step goes 0.5 s past the kill, so b would already be at 5 if the rest of the step were
    // still played.
    scene.step(1.5f);
    scene.step(1.f);
    EXPECT_FALSE(seq.isActive());
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(SequenceTest, AChildOfADestroyedNodeIsSkippedAndTheRestPlays) {
    Node& node = scene.root().createChild("n");
    bool done = false;
    tweens.sequence().append(tweenLocalX(node, 100, 1.f)).append(tween(a, 10, 1.f)).onComplete([&] {
        done = true;
    });
    scene.step(0.5f);
    node.destroy();
    // Playback reaches 2.5 s, past the 2 s total, so the slot of the lost child neither stalls nor
    // ends the sequence.
    scene.step(2.f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(a, 10);
}

TEST_F(SequenceTest, AdoptedTweensNoLongerRunOnTheirOwnAndCannotJoinTwice) {
    TweenHandle t = tween(a, 10, 1.f);
    SequenceHandle first = tweens.sequence().appendInterval(1.f).append(t);
    SequenceHandle second = tweens.sequence().append(t);  // refused: already placed
    EXPECT_DOUBLE_EQ(second.duration(), 0);
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(a, 0);  // waits for its place on the first sequence's time line
    // At 1.5 s the tween is halfway through its place at 1..2 s.
    scene.step(1.f);
    EXPECT_FLOAT_EQ(a, 5);
}
