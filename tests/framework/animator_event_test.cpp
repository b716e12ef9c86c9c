/*
 * These tests check how named animation events travel from a node to the listeners registered for
 * it. Listeners are added with a node, a name and an action, and a trigger with the same node and
 * name calls them with a small data record. Triggers come from direct calls, from a clip event
 * received by the node's component, or from a marker component reacting to a state change. Most
 * checks read a shared log whose order shows which listeners ran and when, including changes made
 * while a trigger is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/AnimatorEvent.h"

namespace {

// The listener lists are reached through static calls and are not owned by the scene, so they are
// cleared after each test. The node reference is initialised from the scene and must stay declared
// after it.
class AnimatorEventTest : public ::testing::Test {
  protected:
    void TearDown() override { AnimatorEvent::clearAll(); }

    engine::Scene scene_;
    engine::Node& worker_ = scene_.root().createChild("worker");
    std::vector<std::string> log_;
};

// Writes its tag and the received number to the shared log. With removeSelf set, animator must
// point to the node it was registered on.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    engine::Node* animator = nullptr;
    bool removeSelf = false;
    // Removal works with a freshly built action, so two actions on the same object and method
    // compare as equal. The log entry is written before the removal.
    void onEvent(const AnimatorEvent::EventData& d) {
        log->push_back(tag + ":" + std::to_string(d.intData));
        if (removeSelf)
            AnimatorEvent::off(*animator, "PickEnd", AnimatorEvent::Action(this, &Listener::onEvent));
    }
};

}  // namespace

TEST_F(AnimatorEventTest, ListenersOfTheNameRunInOrderAddedOthersNot) {
    Listener a{&log_, "a"}, b{&log_, "b"}, c{&log_, "c"};
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    AnimatorEvent::on(worker_, "TakeComplete", AnimatorEvent::Action(&b, &Listener::onEvent));
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&c, &Listener::onEvent));
    AnimatorEvent::EventData data;
    data.intData = 7;
    AnimatorEvent::trigger(worker_, "PickEnd", data);
    // The result shows both rules at once: b is left out because of its name, and c follows a in
    // the order they were added.
    EXPECT_EQ(log_, (std::vector<std::string>{"a:7", "c:7"}));
}

TEST_F(AnimatorEventTest, UnknownNamesAndAnimatorsWithoutListenersAreIgnored) {
    Listener a{&log_, "a"};
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    // The node has a listener, but not for this name; further down the name is right but the node
    // has no listeners.
    AnimatorEvent::trigger(worker_, "complete");
    engine::Node& boatman = scene_.root().createChild("boatman");
    AnimatorEvent::trigger(boatman, "PickEnd");
    EXPECT_TRUE(log_.empty());
}

TEST_F(AnimatorEventTest, ListenerRemovingItselfIsRemovedAndTheNextIsSkippedInThatTrigger) {
    Listener self{&log_, "self", &worker_, true}, next{&log_, "next"};
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&self, &Listener::onEvent));
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&next, &Listener::onEvent));
    // When self removes itself, the list closes up and next moves into the place just visited, so
    // this pass misses it. The second trigger reaches it. Code that removes a listener from inside
    // a callback has to allow for this.
    AnimatorEvent::trigger(worker_, "PickEnd");
    EXPECT_EQ(log_, (std::vector<std::string>{"self:0"}));
    AnimatorEvent::trigger(worker_, "PickEnd");
    EXPECT_EQ(log_, (std::vector<std::string>{"self:0", "next:0"}));
    EXPECT_EQ(AnimatorEvent::listenerCount(worker_), 1u);
}

TEST_F(AnimatorEventTest, ListenerAddedDuringATriggerRunsInThatTrigger) {
    Listener late{&log_, "late"};
    auto adder = AnimatorEvent::Action::fromCallable([&](const AnimatorEvent::EventData&) {
        log_.push_back("adder");
        // The count is 1 only while the adder is alone, so a later run would not add the listener
        // again. The running trigger also visits entries appended behind the current one.
        if (AnimatorEvent::listenerCount(worker_) == 1)
            AnimatorEvent::on(worker_, "complete", AnimatorEvent::Action(&late, &Listener::onEvent));
    });
    AnimatorEvent::on(worker_, "complete", adder);
    AnimatorEvent::trigger(worker_, "complete");
    EXPECT_EQ(log_, (std::vector<std::string>{"adder", "late:0"}));
}

TEST_F(AnimatorEventTest, OffNeedsTheSameNameAndAction) {
    Listener a{&log_, "a"}, b{&log_, "b"};
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    // Each of these two calls differs from the registration in one part, first the name and then
    // the object, and neither removes anything.
    AnimatorEvent::off(worker_, "TakeComplete", AnimatorEvent::Action(&a, &Listener::onEvent));
    AnimatorEvent::off(worker_, "PickEnd", AnimatorEvent::Action(&b, &Listener::onEvent));
    EXPECT_EQ(AnimatorEvent::listenerCount(worker_), 1u);
    AnimatorEvent::off(worker_, "PickEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    EXPECT_EQ(AnimatorEvent::listenerCount(worker_), 0u);
}

TEST_F(AnimatorEventTest, AnimatorClipEventsReachListenersThroughTheNodesComponent) {
    Listener a{&log_, "a"};
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    auto* bridge = worker_.getComponent<AnimatorEvent>();
    ASSERT_NE(bridge, nullptr) << "on() gives the animated node its event component";
    // The number set on the component is what listeners receive when a clip event arrives, as the
    // event call itself carries just a name.
    bridge->intData = 3;
    static_cast<engine::AnimationEventReceiver*>(bridge)->onAnimationEvent("PickEnd");
    EXPECT_EQ(log_, (std::vector<std::string>{"a:3"}));
}

TEST_F(AnimatorEventTest, MarkerFiresOnItsTimingOnly) {
    Listener a{&log_, "a"};
    auto& marker = worker_.addComponent<AnimatorEvent>();
    marker.AnimatorEventName = "aniEnd";
    marker.TriggerWhen = AnimatorEvent::TriggerTiming::OnStateEnter;
    marker.intData = 9;
    AnimatorEvent::on(worker_, "aniEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    // Leaving the state is the wrong timing for this marker, so nothing is logged. Entering it
    // fires the marker's own event name, not the state name "hit".
    marker.onStateExit("hit");
    EXPECT_TRUE(log_.empty());
    marker.onStateEnter("hit");
    EXPECT_EQ(log_, (std::vector<std::string>{"a:9"}));
}

TEST_F(AnimatorEventTest, ListsOfDestroyedAnimatorsAreDropped) {
    Listener a{&log_, "a"};
    AnimatorEvent::on(worker_, "PickEnd", AnimatorEvent::Action(&a, &Listener::onEvent));
    worker_.destroy();
    // Destruction takes effect at the flush, so the new node must be created after it for the test
    // to mean anything.
    scene_.flushDestroys();
    // A node made later (perhaps at the same address) starts with no listeners.
    engine::Node& fresh = scene_.root().createChild("fresh");
    EXPECT_EQ(AnimatorEvent::listenerCount(fresh), 0u);
    AnimatorEvent::trigger(fresh, "PickEnd");
    EXPECT_TRUE(log_.empty());
}
