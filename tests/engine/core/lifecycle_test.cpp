/*
 * Pins down when a scene calls a component's lifecycle methods and how nodes compute their
 * positions. A recording component writes its calls to a log owned by the test, and the tests
 * compare that log after changing nodes or stepping the scene. Awake and enable happen as soon as
 * the node is active, start waits for a step, and destruction waits for the end of one. The rect
 * tests check anchors, stretching and reparenting with plain numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Logs each lifecycle call as "tag.call". Updates are counted instead of logged, so the last log
// entry stays a lifecycle event after a step.
struct Recorder : Component {
    ENGINE_COMPONENT(Recorder)
  public:
    explicit Recorder(std::vector<std::string>& log, std::string tag = "r")
        : log_(log), tag_(std::move(tag)) {}
    int updates = 0;

  protected:
    void awake() override { log_.push_back(tag_ + ".awake"); }
    void start() override { log_.push_back(tag_ + ".start"); }
    void update(float) override { ++updates; }
    void onEnable() override { log_.push_back(tag_ + ".enable"); }
    void onDisable() override { log_.push_back(tag_ + ".disable"); }
    void onDestroy() override { log_.push_back(tag_ + ".destroy"); }

  private:
    // Held by reference, so the log must outlive the scene: tearing the scene down still writes
    // disable and destroy entries. The tests therefore declare the log before the scene, as locals
    // are destroyed in reverse order.
    std::vector<std::string>& log_;
    std::string tag_;
};

}  // namespace

TEST(ComponentLifecycle, AwakeAndEnableAtOnceStartOnFirstFrameThenUpdates) {
    std::vector<std::string> log;
    Scene scene;
    auto& rec = scene.root().createChild("a").addComponent<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
    scene.step(0.1f);
    EXPECT_EQ(log.back(), "r.start");
    // The first step runs start and then already updates the component.
    EXPECT_EQ(rec.updates, 1);
    scene.step(0.1f);
    EXPECT_EQ(rec.updates, 2);
}

TEST(ComponentLifecycle, InactiveNodeDefersAwakeUntilActivated) {
    std::vector<std::string> log;
    Scene scene;
    Node& parent = scene.root().createChild("p");
    parent.setActive(false);
    // The component's own node is active; its hidden parent is what holds everything back.
    auto& rec = parent.createChild("c").addComponent<Recorder>(log);
    scene.step(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rec.updates, 0);
    parent.setActive(true);
    // Activation delivers both calls at once, without waiting for a step.
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
    parent.setActive(false);
    EXPECT_EQ(log.back(), "r.disable");
}

TEST(ComponentLifecycle, ConstructionScopeAwakesAfterSettingsAreRead) {
    std::vector<std::string> log;
    Scene scene;
    {
        // While the scope is alive, added components are not awoken, so their settings can be
        // filled in first. Leaving the block releases them.
        Scene::ConstructionScope scope(scene);
        scene.root().createChild("a").addComponent<Recorder>(log);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
}

TEST(ComponentLifecycle, DestroyIsDeferredToEndOfFrameAndHandlesThenReadNone) {
    std::vector<std::string> log;
    Scene scene;
    Node& n = scene.root().createChild("a");
    auto& rec = n.addComponent<Recorder>(log);
    // After the step, n and rec refer to destroyed objects, so the test looks at these handles
    // instead.
    WeakRef<Node> nodeRef = n.handle();
    WeakRef<Recorder> compRef = rec.handleAs(&rec);
    n.destroy();
    // destroy() merely marks the node; it stays reachable until the frame ends.
    EXPECT_TRUE(nodeRef);
    scene.step(0.1f);  // still updated in the frame it was destroyed in
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(log.back(), "r.destroy");
    EXPECT_EQ(scene.root().childCount(), 0u);
}

TEST(ComponentLifecycle, SceneTeardownDeliversDisableAndDestroy) {
    std::vector<std::string> log;
    {
        // The inner block ends the scene while the log is still there to be read.
        Scene scene;
        scene.root().createChild("a").addComponent<Recorder>(log);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable", "r.disable", "r.destroy"}));
}

TEST(RectTransform, AnchoredPositionIsMeasuredFromTheAnchorReference) {
    Scene scene;
    // With its pivot at the corner, the root's rect runs from (0, 0) to (1000, 2000).
    scene.root().rect().pivot = {0, 0};
    scene.root().setSize({1000, 2000});
    Node& n = scene.root().createChild("n");
    n.rect().anchorMin = n.rect().anchorMax = {0.5f, 1.0f};
    n.setSize({100, 50});
    n.setAnchoredPosition({10, -20});
    // The anchor (0.5, 1) lies at (500, 2000) in the parent; adding (10, -20) gives (510, 1980).
    EXPECT_FLOAT_EQ(n.worldPosition().x, 510);
    EXPECT_FLOAT_EQ(n.worldPosition().y, 1980);
    n.rect().anchorMin = {0, 0};
    n.rect().anchorMax = {1, 1};
    n.rect().sizeDelta = {-100, -100};  // stretched: inset by 50 on each side
    // With anchors at opposite corners the size is the parent's plus sizeDelta: 1000 - 100 and
    // 2000 - 100.
    EXPECT_FLOAT_EQ(n.size().x, 900);
    EXPECT_FLOAT_EQ(n.size().y, 1900);
}

TEST(RectTransform, ReparentKeepingWorldPosition) {
    Scene scene;
    Node& a = scene.root().createChild("a");
    a.setLocalPosition(Vec2{100, 100});
    a.rect().localScale = {2, 2, 1};
    Node& b = scene.root().createChild("b");
    b.setLocalPosition(Vec2{30, 40});
    // Passing true keeps the world position, so the local one has to change. Under a parent at
    // (100, 100) with scale 2, the point (30, 40) becomes (-35, -30).
    b.setParent(a, true);
    EXPECT_NEAR(b.worldPosition().x, 30, 1e-4);
    EXPECT_NEAR(b.worldPosition().y, 40, 1e-4);
    EXPECT_EQ(scene.root().find("a/b"), &b);
    // The path leaves out the root, so it can be passed back to find on the root.
    EXPECT_EQ(b.path(), "a/b");
}

// A component starts on the first frame that finds it awoken, enabled and on an active node, however
// it got there; those due in one frame start in the order they joined the scene.
TEST(ComponentLifecycle, StartWaitsForTheFirstFrameTheComponentIsDue) {
    // Each hook puts the component or its node into a state just before a frame. The expected
    // numbers are running totals, so 1 and 1 means that start ran in the first frame and was not
    // repeated.
    struct Case {
        const char* name;
        std::function<void(Scene&, Node&, Recorder&)> beforeFirstFrame;
        std::function<void(Scene&, Node&, Recorder&)> beforeSecondFrame;
        int startsAfterFirst;
        int startsAfterSecond;
    };
    auto nothing = [](Scene&, Node&, Recorder&) {};
    const Case cases[] = {
        {"active from the start", nothing, nothing, 1, 1},
        {"disabled, then enabled", [](Scene&, Node&, Recorder& r) { r.setEnabled(false); },
         [](Scene&, Node&, Recorder& r) { r.setEnabled(true); }, 0, 1},
        {"node hidden, then shown", [](Scene&, Node& n, Recorder&) { n.setActive(false); },
         [](Scene&, Node& n, Recorder&) { n.setActive(true); }, 0, 1},
        {"shown and hidden again before the frame",
         [](Scene&, Node& n, Recorder&) {
             // The short visible moment must not earn a start, because what counts is the state
             // when the frame runs.
             n.setActive(false);
             n.setActive(true);
             n.setActive(false);
         },
         nothing, 0, 0},
        {"enabled while its node is hidden",
         [](Scene&, Node& n, Recorder& r) {
             // Enabling under a hidden node is not enough; the start comes once the node is shown
             // too.
             r.setEnabled(false);
             n.setActive(false);
             r.setEnabled(true);
         },
         [](Scene&, Node& n, Recorder&) { n.setActive(true); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        // A new scene and log for each case keep one case's starts out of the next count.
        Scene scene;
        Node& node = scene.root().createChild("a");
        auto& rec = node.addComponent<Recorder>(log);
        auto starts = [&log] { return static_cast<int>(std::count(log.begin(), log.end(), "r.start")); };
        c.beforeFirstFrame(scene, node, rec);
        scene.step(0.1f);
        EXPECT_EQ(starts(), c.startsAfterFirst);
        c.beforeSecondFrame(scene, node, rec);
        scene.step(0.1f);
        // The extra frame would reveal a start that is delivered twice.
        scene.step(0.1f);
        EXPECT_EQ(starts(), c.startsAfterSecond);
    }
}

TEST(ComponentLifecycle, StartsDueTogetherFollowTheOrderComponentsJoined) {
    std::vector<std::string> log;
    Scene scene;
    Node& first = scene.root().createChild("first");
    Node& second = scene.root().createChild("second");
    // Both nodes are hidden before they get components, so nothing is awoken when the components
    // join.
    first.setActive(false);
    second.setActive(false);
    first.addComponent<Recorder>(log, "a");
    second.addComponent<Recorder>(log, "b");
    scene.step(0.1f);
    second.setActive(true);  // shown first, joined second
    first.setActive(true);
    // Showing the nodes has logged awake and enable calls; clearing them leaves just the starts to
    // compare.
    log.clear();
    scene.step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start"}));
}
