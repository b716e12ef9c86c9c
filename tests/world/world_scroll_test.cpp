#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/ScrollRect.h"
#include "framework/SceneGameObjs.h"
#include "world/Pre_Island.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

// A real finger on the real main scene: the drag goes through the pointer input and the world's
// ScrollRect, and the islands learn what is on screen only through the scroll handler.
class WorldScrollTest : public ::testing::Test {
  protected:
    static constexpr int kIslands = 6;
    static constexpr int kOpenIslands = 4;
    static constexpr int kSteps = 20;

    void SetUp() override {
        input = &engine::PointerInput::install(*w.scene);
        for (int id = 1; id <= kOpenIslands; ++id) {
            IslandData d;
            d.id = id;
            Data::gameData.islandList.push_back(d);
        }
        Data::userData.activeTm = w.services.clock.nowMs();  // just here: no offline panel over the world
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step(2);
        scroll = SceneGameObjs::instance()->Scroll->getComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        world = SceneGameObjs::instance()->world.get();
        ASSERT_NE(world, nullptr);
    }

    /// Presses on the open sea, drags the finger vertically by `dy` design pixels in kSteps steps
    /// (one per frame) and holds still; the finger stays down until release(). The drag begins
    /// at the first step (past the threshold), so the content follows the other steps.
    void drag(float dy) {
        const engine::Vec2 start{-480, 0};
        input->down(start);
        w.step();
        for (int k = 1; k <= kSteps; ++k) {
            input->move({start.x, start.y + dy * static_cast<float>(k) / kSteps});
            w.step();
        }
        finger = {start.x, start.y + dy};
        w.step(30);  // held still: no fling left for the release
    }
    void release() {
        input->up(finger);
        w.step(60);  // any coasting or spring-back settles
    }

    std::array<bool, kIslands> inView() {
        std::array<bool, kIslands> out{};
        for (int i = 0; i < kIslands; ++i)
            out[static_cast<std::size_t>(i)] = WorldRegistry::island(i)->inView;
        return out;
    }
    float worldY() { return world->worldPosition().y; }

    WorldHarness w;
    engine::PointerInput* input = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Node* world = nullptr;
    engine::Vec2 finger;
};

using InView = std::array<bool, 6>;

TEST_F(WorldScrollTest, DraggingTheWorldScrollsItAndTellsEachIslandWhetherItIsOnScreen) {
    // The view opens on the wharf at the bottom of a 4440-high world: the first two open
    // islands (centres at y 1000 and 1750) are on the 1920-high screen, the next two are not.
    ASSERT_FLOAT_EQ(scroll->normalizedPosition(), 0.f);
    const float bottomY = worldY();
    InView opened = inView();
    EXPECT_TRUE(opened[0] && opened[1]);
    EXPECT_FALSE(opened[2] || opened[3]) << "open islands above the screen start out of view";

    // Finger down by 1500: the world follows it down, showing islands 2..4 (index 1..3).
    drag(-1500);
    EXPECT_NEAR(worldY(), bottomY - 1500.f * (kSteps - 1) / kSteps, 1.f)
        << "the content moves with the finger";
    EXPECT_GT(scroll->normalizedPosition(), 0.5f);
    EXPECT_EQ(inView(), (InView{false, true, true, true, false, false}))
        << "while the finger is still down, every island has been told";
    release();
    EXPECT_EQ(inView(), (InView{false, true, true, true, false, false}));

    // And back: a drag up past the bottom springs back to it, and the view is as at the start.
    drag(2000);
    release();
    EXPECT_NEAR(worldY(), bottomY, 1.f) << "past the end the content springs back";
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.f);
    EXPECT_EQ(inView(), (InView{true, true, false, false, false, false}));
}

TEST_F(WorldScrollTest, AShortWiggleBelowTheDragThresholdNeitherScrollsNorChangesTheView) {
    const float bottomY = worldY();
    drag(-input->dragThreshold() * 0.5f);
    release();
    EXPECT_NEAR(worldY(), bottomY, 0.01f);
    InView view = inView();
    EXPECT_TRUE(view[0] && view[1]);
    EXPECT_FALSE(view[2] || view[3]);
}

}  // namespace
