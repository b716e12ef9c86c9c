/*
 * Follows pooled objects and effects through their cycle: handed out, finished, returned and
 * handed out again. The fixture installs an instantiator that builds nodes from test templates and
 * counts each request, so reuse shows up as the same pointer with an unchanged count. Effects
 * finish either by stepping the scene or by an animator event named "complete". The pools are
 * shared by the whole process, so they are emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AnimatorEvent.h"
#include "framework/FootPrintPool.h"
#include "framework/FrameworkComponents.h"
#include "framework/ObjectPool.h"
#include "framework/Pre_AniTxt.h"
#include "framework/Pre_AnimatedEffect.h"
#include "framework/Pre_heropq.h"
#include "support/TestGameServices.h"

namespace {

class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::registerEngineComponents(registry_);
        registerFrameworkComponents(registry_);
        // The count goes up before loading, so a failed load counts as well. The lambda uses the
        // fixture's loader, whose registry has just been filled.
        services_.setInstantiator([this](const std::string& path, engine::Node& parent) -> engine::Node* {
            ++made_;
            return loader_.instantiate(path, parent).root;
        });
        resetPools();
    }
    // Runs while the scene is still a member of a living fixture, so the pools let go of their
    // nodes before the scene destroys them.
    void TearDown() override { resetPools(); }
    static void resetPools() {
        ObjectPool::instance().clear();
        FootPrintPool::reset();
        AnimatorEvent::clearAll();
        Pre_AniTxt_WorkerPut::sharedPool().reset();
        Pre_AniTxt_HeroBuff::sharedPool().reset();
        Pre_xingup::sharedPool().reset();
        Pre_heropq::resetPools();
    }

    // Takes whole frames only, so it can run past the requested time: 0.25 s at the default 0.1 s
    // takes three steps.
    void stepFor(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds; t += dt) scene_.step(dt);
    }

    TestGameServices services_;
    // Member order matters from here on: the loader is built from the registry and resources above
    // it, and layer_ is a node inside scene_.
    engine::ComponentRegistry registry_;
    // The macro has to expand to a string literal, because it is joined to the folder name at
    // compile time.
    engine::Resources resources_{ORCHARD_TEST_DATA_DIR "/framework"};
    engine::SceneLoader loader_{registry_, resources_};
    engine::Scene scene_;
    engine::Node& layer_ = scene_.root().createChild("layer");
    int made_ = 0;
};

}  // namespace

TEST_F(PoolTest, ObjectPoolHandsOutDistinctObjectsAndReusesReturnedOnes) {
    ObjectPool& pool = ObjectPool::instance();
    engine::Node* a = pool.create("templates/Pre_Thing", layer_);
    engine::Node* b = pool.create("templates/Pre_Thing", layer_);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    pool.back("templates/Pre_Thing", *a);
    EXPECT_FALSE(a->activeInHierarchy());
    // A returned node is also moved out of the caller's layer, not just hidden.
    EXPECT_NE(a->parent(), &layer_);
    // If the copy were queued twice, two later create calls would hand the same node to two users.
    pool.back("templates/Pre_Thing", *a);  // twice: still one waiting copy
    EXPECT_EQ(pool.waitingCount("templates/Pre_Thing"), 1u);

    engine::Node& other = scene_.root().createChild("other");
    // Reuse places the node under the parent given now, not the one it was first created in.
    EXPECT_EQ(pool.create("templates/Pre_Thing", other), a);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), &other);
    EXPECT_EQ(made_, 2);
    // The only waiting copy has just been taken, so this call has to build a new one.
    EXPECT_NE(pool.create("templates/Pre_Thing", other), a);
}

TEST_F(PoolTest, ObjectPoolReturnWithoutAPoolIsLoggedAndTheObjectLeftAlone) {
    LogCapture log;
    engine::Node& stray = layer_.createChild("stray");
    // No create call was made for this path, so there is no pool to take the node. It must stay
    // active and in place.
    ObjectPool::instance().back("hero/ani/AniIsland/falling/Pre_guozi3", stray);
    EXPECT_TRUE(log.contains("没有冲对象池创建,却用对象池返回:hero/ani/AniIsland/falling/Pre_guozi3"));
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(stray.parent(), &layer_);
}

TEST_F(PoolTest, FootprintsComeBackWhiteAndAreReused) {
    engine::Node* first = FootPrintPool::getfootPrint(layer_);
    ASSERT_NE(first, nullptr);
    auto* image = first->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_LT(image->color().a, 1.0f);  // the template's faded colour
    FootPrintPool::backfootPrint(*first);
    // The image pointer is still good after the return because the node is deactivated, not
    // destroyed.
    EXPECT_EQ(image->color(), engine::Color::white());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(FootPrintPool::getfootPrint(layer_), first);
    EXPECT_TRUE(first->activeSelf());
    // The first print is in use again, so a second is built, which makes two in total.
    EXPECT_NE(FootPrintPool::getfootPrint(layer_), first);
    EXPECT_EQ(made_, 2);
}

TEST_F(PoolTest, FootprintReturnedBeforeAnyRequestIsLoggedAndDestroyed) {
    LogCapture log;
    engine::Node& print = layer_.createChild("print");
    // A weak handle is needed because the node itself may not be touched after it is destroyed.
    engine::WeakRef<engine::Node> ref = print.handle();
    FootPrintPool::backfootPrint(print);
    scene_.flushDestroys();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(
        log.contains("Pools_footPrintPool:create without meth[getfootPrint], and use meth[backfootPrint]"));
    // The rejected return must not create the pool as a side effect. Unlike ObjectPool, this one
    // destroys the stray node.
    EXPECT_FALSE(FootPrintPool::exists());
}

TEST_F(PoolTest, FloatingTextRisesFiftyUnitsThenReturnsToItsPool) {
    auto* effect = Pre_AniTxt_WorkerPut::show(layer_, "+1,234", {10, 20});
    ASSERT_NE(effect, nullptr);
    engine::Node& node = effect->node();
    EXPECT_EQ(node.find("txt")->getComponent<engine::Text>()->text(), "+1,234");
    EXPECT_EQ(node.localPosition().y, 20);
    // Half a second in, the effect is still running; the second half takes it past its end.
    stepFor(0.5f);
    EXPECT_TRUE(effect->playing());
    EXPECT_TRUE(node.activeSelf());
    stepFor(0.5f);
    EXPECT_FALSE(effect->playing());
    EXPECT_FALSE(node.activeSelf());
    // Start height 20 plus the rise of 50. The node keeps its last position while it waits in the
    // pool, so it can still be read here.
    EXPECT_FLOAT_EQ(node.localPosition().y, 70);

    auto* again = Pre_AniTxt_WorkerPut::show(layer_, "+5", {0, 0});
    EXPECT_EQ(again, effect);
    EXPECT_TRUE(node.activeSelf());
    EXPECT_EQ(made_, 1);
}

TEST_F(PoolTest, HeroBuffTextShowsTheIconAndAPlusSign) {
    auto* effect = Pre_AniTxt_HeroBuff::show(layer_, "prop/icon/1", "3.5K", {0, 0});
    ASSERT_NE(effect, nullptr);
    // The caller passes "3.5K" and show adds the plus sign itself, whereas the WorkerPut text
    // takes its sign from the caller.
    EXPECT_EQ(effect->node().find("txt")->getComponent<engine::Text>()->text(), "+3.5K");
    EXPECT_EQ(effect->node().find("icon")->getComponent<engine::Image>()->sprite(), "prop/icon/1");
}

TEST_F(PoolTest, AnimatedEffectReturnsOnCompleteAndIsReused) {
    auto* star = Pre_xingup::show(layer_, {5, 6});
    ASSERT_NE(star, nullptr);
    // Triggering "complete" before this frame would reach no listener, and the effect would stay
    // out.
    scene_.step(0.016f);  // registers its "complete" listener when it starts
    EXPECT_TRUE(star->playing());
    EXPECT_EQ(star->node().localPosition().x, 5);
    AnimatorEvent::trigger(star->animatorNode(), "aniEnd");
    EXPECT_TRUE(star->node().activeSelf()) << "only \"complete\" ends it";
    AnimatorEvent::trigger(star->animatorNode(), "complete");
    EXPECT_FALSE(star->node().activeSelf());
    EXPECT_EQ(Pre_xingup::show(layer_, {0, 0}), star);
    // If each show added another listener, one "complete" would return the same effect several
    // times.
    EXPECT_EQ(AnimatorEvent::listenerCount(star->animatorNode()), 1u) << "registered once for its lifetime";
}

TEST_F(PoolTest, HeroBuffPopUpShowsWhatItsBuffTypeCallsFor) {
    struct Case {
        const char* type;
        bool pictureChanged, up, down, corner;
    };
    // The last two rows leave the template's own picture in place, and an unknown type still
    // yields a pop-up, just without marks.
    const std::vector<Case> cases = {
        {"fruitNum", true, true, false, false},
        {"manHitNum", true, true, false, false},
        {"fruitPrice", true, true, false, false},
        {"manSpeed", true, true, false, false},
        {"fruitGrowupSpeed", true, false, true, false},
        {"intervalAward", true, false, false, true},
        {"sellRatePriceScale", false, false, false, true},
        {"somethingElse", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // One pool per animation name; a fresh name gives a fresh pop-up.
        auto* pop =
            Pre_heropq::show(layer_, {0, 0}, std::string("ani_") + c.type, c.type, "hero/buff/new", "x2");
        ASSERT_NE(pop, nullptr);
        engine::Node& body = *pop->node().find("body");
        // Compares two booleans, so a false row demands that the new sprite was not applied.
        EXPECT_EQ(body.find("icon")->getComponent<engine::Image>()->sprite() == "hero/buff/new",
                  c.pictureChanged);
        EXPECT_EQ(body.find("up")->activeSelf(), c.up);
        EXPECT_EQ(body.find("down")->activeSelf(), c.down);
        EXPECT_EQ(body.find("corner")->activeSelf(), c.corner);
        if (c.corner) {
            EXPECT_EQ(body.find("corner/num")->getComponent<engine::Text>()->text(), "x2");
        }
    }
}

TEST_F(PoolTest, HeroBuffPopUpsArePooledPerAnimationName) {
    auto* a = Pre_heropq::show(layer_, {0, 0}, "up", "fruitNum", "s", "");
    scene_.step(0.016f);
    // Sends the first pop-up back, so it is already waiting when "down" is requested. Getting a
    // different object shows that the pools do not share.
    AnimatorEvent::trigger(a->animatorNode(), "complete");
    auto* b = Pre_heropq::show(layer_, {0, 0}, "down", "fruitGrowupSpeed", "s", "");
    EXPECT_NE(a, b);
    // A reused pop-up drops the marks of its last buff.
    auto* c = Pre_heropq::show(layer_, {0, 0}, "up", "fruitGrowupSpeed", "s", "");
    EXPECT_EQ(c, a);
    EXPECT_FALSE(c->node().find("body/up")->activeSelf());
    EXPECT_TRUE(c->node().find("body/down")->activeSelf());
}

TEST_F(PoolTest, AnimatorsCompleteEventReturnsTheEffectAndReuseReplaysTheClip) {
    // The event sits at 0.5 s, the very end of the clip. Stepping 0.3 s falls short of it, and 0.4
    // s more passes it.
    auto parsed = engine::AnimatorController::parse(
        R"({"default": "Pop", "states": {"Pop": {"duration": 0.5, "events": [{"time": 0.5, "name": "complete"}]}}})",
        "pop.json");
    ASSERT_TRUE(parsed.controller) << (parsed.errors.empty() ? "" : parsed.errors.front());
    // The result is not used; the call is made for its effect on the scene before the animator is
    // added.
    engine::AnimatorSystem::of(scene_);
    auto* star = Pre_xingup::show(layer_, {0, 0});
    ASSERT_NE(star, nullptr);
    auto& animator = star->node().addComponent<engine::Animator>();
    animator.setController(parsed.controller);
    animator.play("Pop");
    stepFor(0.3f);
    EXPECT_TRUE(star->node().activeSelf());
    stepFor(0.4f);
    EXPECT_FALSE(star->node().activeSelf()) << "the clip's \"complete\" sent it back";

    EXPECT_EQ(Pre_xingup::show(layer_, {0, 0}), star);
    EXPECT_EQ(animator.currentState(), "Pop");
    // Read before any further step. Without the rewind, a clip already past its event would not
    // fire it again, and the reused effect would never go back to the pool.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f) << "replayed from the start";
    stepFor(0.7f);
    EXPECT_FALSE(star->node().activeSelf());
}
