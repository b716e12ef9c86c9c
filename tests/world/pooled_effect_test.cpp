#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "framework/AnimatorEvent.h"
#include "framework/ObjectPool.h"
#include "world/WorldEffects.h"
#include "world/WorldHarness.h"

namespace {

// A falling-fruit effect is taken from the pool for every fruit: thousands of times an hour. Each use
// listens for its animation's end; a listener left behind would run again on every later use.
TEST(PooledEffect, ReusingAnEffectKeepsOneListenerAndReturnsItEachTime) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    w.step();
    engine::Node& anchor = w.scene->root().createChild("anchor");
    const std::string path = "hero/ani/AniIsland/falling/1";

    engine::Node* first = nullptr;
    for (int use = 0; use < 50; ++use) {
        world_fx::pooledAni(path, anchor);
        ASSERT_EQ(anchor.childCount(), 1u) << "use " << use << ": the pool hands back the same effect";
        engine::Node* effect = anchor.child(0);
        if (!first) first = effect;
        EXPECT_EQ(effect, first);
        EXPECT_LE(AnimatorEvent::listenerCount(*effect), 1u) << "use " << use;
        AnimatorEvent::trigger(*effect, "complete");  // the animation ends: back into the pool
        EXPECT_EQ(AnimatorEvent::listenerCount(*effect), 0u);
    }
}

}  // namespace
