/*
 * Loads the main scene and compares the rectangles of island 1's labels, bars and slots in world
 * space, so nodes under different parents can be checked against each other. boundsOf() turns a
 * node into such a rectangle and overlap() compares two of them. Most tests measure the layout as
 * loaded, without a step; the board test steps first because it reads text and colour.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldHarness.h"
#include "engine/ui/Text.h"
#include "world/WorldLayout.h"

// What a player reads on a full island must not sit on top of something else they read: the
// trees' timer strips, the hero slot, the box's total and the amounts rising from it, the board.
namespace {

struct Box {
    float left, bottom, right, top;
};

// Transforms the four corners and takes their extremes, so a flipped or rotated node still gives
// left <= right and bottom <= top. For a rotated node the result is larger than the node itself.
Box boundsOf(const engine::Node& n) {
    const engine::Affine2 m = n.localToWorld();
    const engine::Rect r = n.localRect();
    const engine::Vec2 corners[] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}),
                                    m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height})};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

class BusyIsland : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.loadScene("scenes/main"));
        island = w.find("Scroll/content/world/island_1");
        ASSERT_TRUE(island);
    }
    // Returns the strips in child order, so index i is tree i + 1 in the failure messages. Each
    // tree needs a "progress" child, because callers dereference the result.
    std::vector<engine::Node*> treeStrips() const {
        std::vector<engine::Node*> strips;
        engine::Node* trees = island->find("trees");
        for (std::size_t i = 0; i < trees->childCount(); ++i)
            strips.push_back(trees->child(i)->find("progress"));
        return strips;
    }
    WorldHarness w;
    engine::Node* island = nullptr;
};

TEST_F(BusyIsland, NoTwoTreeTimerStripsOverlapAndEachTimerSitsOnItsBar) {
    const auto strips = treeStrips();
    ASSERT_GE(strips.size(), 10u);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        engine::Node* label = strips[i]->parent()->find("label");
        // Starting at i + 1 visits each pair once and keeps a strip from being compared with
        // itself.
        for (std::size_t j = i + 1; j < strips.size(); ++j) {
            EXPECT_FALSE(overlap(boundsOf(*strips[i]), boundsOf(*strips[j])))
                << "trees " << i + 1 << " and " << j + 1;
            EXPECT_FALSE(overlap(boundsOf(*label), boundsOf(*strips[j]->parent()->find("label"))))
                << "timers of trees " << i + 1 << " and " << j + 1;
        }
        const Box bar = boundsOf(*strips[i]);
        const Box text = boundsOf(*label);
        // The larger of the two overhangs counts, and a negative one means the text ends inside
        // the bar. A bar at 0..20 with text at -1..22 gives max(2, 1) = 2 and just passes.
        EXPECT_LE(std::max(text.top - bar.top, bar.bottom - text.bottom), 2.f) << "tree " << i + 1;
    }
}

TEST_F(BusyIsland, TheHeroSlotLeavesTheTopRowsTimersFree) {
    const Box slot = boundsOf(*island->find("heroContent"));
    for (engine::Node* strip : treeStrips())
        EXPECT_FALSE(overlap(slot, boundsOf(*strip))) << strip->parent()->name();
}

TEST_F(BusyIsland, RisingAmountsStartAboveTheBoxTotal) {
    engine::Node* box = island->find("Box");
    const Box total = boundsOf(*box->find("sumBg"));
    // The amount becomes a child of the box, so the position set below is relative to it.
    auto result = w.loader.instantiate("templates/world/Pre_AniTxt_WorkerPut", *box);
    ASSERT_TRUE(result.ok());
    // Where the island puts an amount when a worker drops a basket.
    result.root->setLocalPosition(engine::Vec2{0, WorldLayout::kFloatTextRise});
    const Box amount = boundsOf(*result.root->find("txt"));
    EXPECT_GE(amount.bottom, total.top) << "the amount covers the box's total";
}

TEST_F(BusyIsland, TheBoardReadsDarkOnItsPaperAndItsTipSaysSomething) {
    w.step(2);
    auto* count = island->find("btnBoard/txt")->getComponent<engine::Text>();
    const engine::Color c = count->color();
    // Weighted brightness of the colour: white gives 1 and black 0, so the text must lie in the
    // darker half.
    EXPECT_LT(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 0.5f) << "light text on light paper";
    // The tip is a child of the board button and stays hidden while its parent is inactive, so
    // both are switched on before the step.
    island->find("btnBoard")->setActive(true);  // shown once the island is open
    island->find("btnBoard/tip")->setActive(true);
    w.step();
    auto* tip = island->find("btnBoard/tip/txt")->getComponent<engine::Text>();
    EXPECT_FALSE(tip->text().empty()) << "the board's bubble opens empty";
}

}  // namespace
