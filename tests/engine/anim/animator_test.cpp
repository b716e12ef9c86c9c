/*
 * Checks how an Animator plays the clips of the worker controller as the scene is stepped: poses,
 * events, transitions, looping, speed and freezing. The fixture builds worker, body and shadow
 * nodes, with a picture on body that receives sprites and tints and a log on worker that receives
 * events. The graphic access is set before the controller, because setting the controller already
 * shows the first pose. Idle is a loop of 1 s with a "step" event at 0.25 and 0.75; PickFront runs
 * once for 0.5 s. Most expected values follow from these times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

struct EventLog : Component, AnimationEventReceiver {
    ENGINE_COMPONENT(EventLog)
  public:
    std::vector<std::string> events;
    // Runs after the event is logged and lets a test act on the animator from inside its own event
    // call.
    std::function<void(std::string_view)> then;
    void onAnimationEvent(std::string_view name) override {
        events.emplace_back(name);
        if (then) then(name);
    }
};

/// Stands in for the UI picture: found through GraphicAccess, as the app wires the real one.
struct FakePicture : Component {
    ENGINE_COMPONENT(FakePicture)
  public:
    std::string sprite;
    Color tint = Color::white();
    int spriteSets = 0;
    // Counts each call, even with an unchanged path, so needless sets show up.
    void setSprite(std::string path) {
        sprite = std::move(path);
        ++spriteSets;
    }
    Color color() const { return tint; }
    void setColor(Color c) { tint = c; }
};

// The resources and the library are static, so they are built once and outlive the scenes of the
// single tests.
std::shared_ptr<const AnimatorController> loadFixture(const char* name) {
    static Resources resources(ORCHARD_TEST_DATA_DIR "/engine");
    static AnimatorControllerLibrary library(resources);
    auto result = library.load(std::string("anim/") + name);
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
    return result.controller;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // The scene comes first because the references below are initialised from it in the order of
    // declaration.
    Scene scene;
    Node& worker = scene.root().createChild("worker");
    Node& body = worker.createChild("body");
    Node& shadow = body.createChild("shadow");
    FakePicture& picture = body.addComponent<FakePicture>();
    EventLog& log = worker.addComponent<EventLog>();
    Animator* animator = nullptr;

    void SetUp() override {
        AnimatorSystem::of(scene).setGraphicAccess(GraphicAccess::forComponents<FakePicture>());
        animator = &worker.addComponent<Animator>();
        animator->setController(loadFixture("worker"));
    }
    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i) scene.step(dt);
    }
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsFirstPose) {
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(picture.sprite, "worker/idle_1");
    EXPECT_FLOAT_EQ(animator->stateLength("PickFront"), 0.5f);
    EXPECT_FLOAT_EQ(animator->stateLength("Nope"), 0.f);
}

TEST_F(AnimatorTest, EventsFireOnceOnTheFrameTheirTimeIsPassed) {
    std::vector<std::pair<std::string, std::uint64_t>> seen;
    log.then = [&](std::string_view name) { seen.emplace_back(std::string(name), scene.frameCount()); };
    steps(10, 0.1f);  // Idle loops: steps at 0.25 and 0.75 s
    ASSERT_EQ(seen.size(), 2u);
    // The third step goes from 0.2 to 0.3 and passes 0.25; the eighth goes from 0.7 to 0.8 and
    // passes 0.75.
    EXPECT_EQ(seen[0].second, 3u);
    EXPECT_EQ(seen[1].second, 8u);
}

TEST_F(AnimatorTest, LoopWrapFiresEveryPassEvenOnOneLongFrame) {
    scene.step(0.7f);
    EXPECT_EQ(log.events.size(), 1u);
    scene.step(0.6f);  // 0.7 → 1.3 wraps: 0.75 and then 0.25 of the next cycle
    EXPECT_EQ(log.events.size(), 3u);
    scene.step(3.f);  // three more cycles: six passes
    EXPECT_EQ(log.events.size(), 9u);
    // 0.7 + 0.6 + 3 is 4.3 s, which leaves 0.3 in a loop of 1 s.
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, FrozenAnimatorFiresNothingAndKeepsItsTime) {
    scene.step(0.1f);
    animator->setEnabled(false);
    steps(30, 0.1f);
    EXPECT_TRUE(log.events.empty());
    EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-6f);
    // The second way to freeze: the component is enabled again but its node is inactive. Its time
    // must stand still just the same.
    worker.setActive(false);
    animator->setEnabled(true);
    steps(30, 0.1f);
    EXPECT_TRUE(log.events.empty());
    worker.setActive(true);
    // Time resumes at 0.1 and goes to 0.3, passing 0.25 once. Had the 6 s of frozen steps counted,
    // there would be many more events.
    scene.step(0.2f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"step"}));
}

TEST_F(AnimatorTest, TriggerTakesTheTransitionAndTheClipExitsWhenItEnds) {
    animator->setTrigger("pick");
    EXPECT_EQ(animator->currentState(), "PickFront");
    // Checked before any step: setTrigger takes a matching transition at once and shows the new
    // clip's first pose.
    EXPECT_FALSE(shadow.activeSelf());
    scene.step(0.25f);
    // At 0.25 s the clip is halfway, so the tweened rotation, alpha and scale stand between their
    // keys.
    EXPECT_FLOAT_EQ(body.rect().eulerAngles.z, 45.f);
    EXPECT_FLOAT_EQ(picture.tint.a, 0.5f);
    EXPECT_EQ(worker.rect().localScale, (Vec3{1.5f, 2.f, 1.f}));
    scene.step(0.2f);
    // At 0.45 s the shadow has been switched on again, but PickEnd still waits for the end at 0.5.
    EXPECT_TRUE(shadow.activeSelf());
    EXPECT_TRUE(log.events.empty());
    scene.step(0.3f);  // ends at 0.5: PickEnd, then 0.25 s into Idle, whose step fires at 0.25
    EXPECT_EQ(log.events, (std::vector<std::string>{"PickEnd", "step"}));
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(animator->stateTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerWithoutATransitionWaitsUntilOneMatches) {
    animator->play("Blink");
    animator->setTrigger("pick");  // Blink has no "pick" transition
    EXPECT_EQ(animator->currentState(), "Blink");
    animator->setTrigger("reset");  // any-state transition
    // The change to Idle does not take the waiting "pick" straight away; that happens on the next
    // step.
    EXPECT_EQ(animator->currentState(), "Idle");
    scene.step(0.01f);  // the waiting "pick" is taken from Idle
    EXPECT_EQ(animator->currentState(), "PickFront");
    // PickFront does not react to "pick", so it would wait for Idle and start the clip again.
    // Resetting it withdraws it, and the clip's end leads to Idle, which stays.
    animator->setTrigger("pick");
    animator->resetTrigger("pick");
    scene.step(0.6f);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ClipWithoutNextHoldsItsLastFrameAndFiresEndEventsOnce) {
    animator->play("Blink");
    EXPECT_EQ(picture.tint, (Color{1, 0, 0, 128.f / 255.f}));
    scene.step(5.f);
    // Already past the end: the time goes on, but "complete" must not fire a second time.
    scene.step(5.f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"blinkStart", "complete"}));
    EXPECT_TRUE(animator->stateEnded());
    EXPECT_EQ(picture.tint, (Color{0, 0, 1, 1}));
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeSkipsEarlierEvents) {
    // Half of the 1 s loop. The pose is shown at once, and the event at 0.25 counts as already
    // passed.
    animator->play("Idle", 0.5f);
    EXPECT_EQ(picture.sprite, "worker/idle_2");
    EXPECT_FLOAT_EQ(body.localPosition().y, 10.f);
    scene.step(0.5f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"step"}));  // only 0.75
}

TEST_F(AnimatorTest, PlayAgainRestartsUnlessAskedToContinue) {
    scene.step(0.4f);
    // kContinue takes the place of the start time and keeps a clip that is still running where it
    // is. For another state, or a clip that has ended, it means a start from the beginning.
    animator->play("Idle", Animator::kContinue);
    EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-6f);
    animator->play("Idle");
    EXPECT_EQ(animator->stateTime(), 0.f);
    animator->play("Blink", Animator::kContinue);  // another state starts from its beginning
    EXPECT_EQ(animator->currentState(), "Blink");
    EXPECT_EQ(animator->stateTime(), 0.f);
    scene.step(1.f);
    animator->play("Blink", Animator::kContinue);  // an ended clip plays again
    EXPECT_FALSE(animator->stateEnded());
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateStopsTheOldClipsEvents) {
    animator->play("Blink");
    // Can be set after play, because an event at time 0 fires on the next step and not inside
    // play.
    log.then = [&](std::string_view name) {
        if (name == "blinkStart") animator->play("Idle", 0.9f);
    };
    scene.step(1.f);
    // The rest of this 1 s step is not spent in Idle either, or Idle's "step" events would be in
    // the log.
    EXPECT_EQ(log.events, (std::vector<std::string>{"blinkStart"}));  // no "complete" of Blink
    scene.step(0.4f);
    EXPECT_EQ(log.events.back(), "step");  // Idle's 0.25 after wrapping from 0.9
}

TEST_F(AnimatorTest, ListenersHearEventsAndMayRemoveThemselves) {
    std::vector<std::string> heard;
    int id = 0;
    // The id is captured by reference, as it is known only once addEventListener has returned.
    // Removing the listener during its own call must leave the other receivers undisturbed: the
    // log still gets the second "step".
    id = animator->addEventListener([&](std::string_view name) {
        heard.emplace_back(name);
        animator->removeEventListener(id);
    });
    scene.step(1.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"step"}));
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(AnimatorTest, SpriteIsSetOnlyWhenItsKeyChanges) {
    int before = picture.spriteSets;
    steps(4, 0.1f);
    EXPECT_EQ(picture.spriteSets, before);
    // The fifth step reaches 0.5, where idle_2 is due; the four before it ended at 0.4 and set
    // nothing.
    scene.step(0.1f);
    EXPECT_EQ(picture.sprite, "worker/idle_2");
    EXPECT_EQ(picture.spriteSets, before + 1);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDestroyedAnimatorsLeaveTheSystem) {
    animator->setSpeed(2);
    scene.step(0.2f);
    EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-6f);
    EXPECT_EQ(AnimatorSystem::of(scene).animatorCount(), 1u);
    worker.destroy();
    // The animator's removal is checked only after another step has run.
    scene.step(0.1f);
    EXPECT_EQ(AnimatorSystem::of(scene).animatorCount(), 0u);
}

TEST_F(AnimatorTest, ClipsWithoutEventsShowEachKeyOnTheFrameItIsReachedLoopAfterLoop) {
    struct Frame {
        float position;  // of the play head after the step, within the cycle
        const char* sprite;
    };
    // Walk: keys at 0, 0.2 and 0.4 of a 0.6 s loop, stepped by 0.13 s (no frame lands on a key).
    const Frame frames[] = {{0.13f, "worker/walk_1"}, {0.26f, "worker/walk_2"}, {0.39f, "worker/walk_2"},
                            {0.52f, "worker/walk_3"}, {0.05f, "worker/walk_1"}, {0.18f, "worker/walk_1"},
                            {0.31f, "worker/walk_2"}, {0.44f, "worker/walk_3"}, {0.57f, "worker/walk_3"},
                            {0.10f, "worker/walk_1"}, {0.23f, "worker/walk_2"}};
    animator->play("Walk");
    EXPECT_EQ(picture.sprite, "worker/walk_1");
    int sets = picture.spriteSets;
    std::string shown = picture.sprite;
    // Positions wrap at 0.6, so the fifth step goes from 0.52 to 0.65 and shows as 0.05. The
    // expected count rises only where the sprite differs from the frame before, including the
    // change back to walk_1 at the wrap.
    for (const Frame& f : frames) {
        scene.step(0.13f);
        SCOPED_TRACE(f.position);
        EXPECT_NEAR(animator->stateTime(), f.position, 1e-5f);
        EXPECT_EQ(picture.sprite, f.sprite);
        if (shown != f.sprite) ++sets;
        shown = f.sprite;
        EXPECT_EQ(picture.spriteSets, sets) << "set once per key reached";
    }
    // A faster clip reaches its next key sooner.
    animator->play("Walk");
    animator->setSpeed(2);
    // At double speed the head reaches 0.26, past the key at 0.2; at normal speed the same step
    // still shows walk_1.
    scene.step(0.13f);
    EXPECT_EQ(picture.sprite, "worker/walk_2");
}

// The height rises by 100 per second, so each step of 0.1 s adds 10 while the sprite stays the
// same. A quiet sprite track must not keep the tweened one from being updated on each frame.
TEST_F(AnimatorTest, ATweenedTrackMovesEveryFrameBetweenTheStepTracksKeys) {
    animator->play("Sway");
    for (int i = 1; i <= 4; ++i) {
        scene.step(0.1f);
        EXPECT_NEAR(body.localPosition().y, 10.f * static_cast<float>(i), 1e-3f) << "frame " << i;
        EXPECT_EQ(picture.sprite, "worker/sway_1");
    }
    scene.step(0.2f);
    EXPECT_EQ(picture.sprite, "worker/sway_2");
    EXPECT_NEAR(body.localPosition().y, 60.f, 1e-3f);
}
