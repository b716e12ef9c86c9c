/*
 * Checks how a ScrollRect turns drags, wheel steps and direct calls into a content position. The
 * normalized position is 1 at the top of the content and 0 at the bottom, while the content's
 * anchored y runs the other way, from 0 to 800. Changes are collected through onValueChanged in a
 * shared list. Coasting and springing back take time, so those tests release the pointer and then
 * run many frames before looking at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RectClip.h"
#include "engine/input/UiFixture.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using enginetest::UiFixture;

namespace {

// A 400×400 viewport over a 400×1200 content whose top starts at the viewport's top: 800 to scroll.
class ScrollRectTest : public UiFixture {
  protected:
    // The initialisers rely on the member order: content and scroll are both made from view, so
    // view has to come first.
    ScrollRectTest()
        : view(box(scene.root(), "view", {0, 0}, {400, 400})),
          content(view.createChild("content")),
          scroll(view.addComponent<ScrollRect>()) {
        view.addComponent<RectClip>();
        // Anchoring the content's top centre to the view's top centre makes anchored y equal the
        // distance scrolled: y = 800 × (1 − position), so position 0.5 gives 400.
        content.rect().anchorMin = content.rect().anchorMax = {0.5f, 1};
        content.rect().pivot = {0.5f, 1};
        content.setSize({400, 1200});
        content.setAnchoredPosition({0, 0});
        scroll.setContent(content);
        // Connected last, so that reported starts out empty and a test sees just its own changes.
        scroll.onValueChanged().add([this](float p) { reported.push_back(p); });
    }

    /// Presses at the viewport centre and moves `dy` (up when positive) in steps of `step`, a frame each.
    void drag(float dy, float step = 20, bool release = true) {
        Vec2 at{0, 0};
        float sign = dy < 0 ? -1.0f : 1.0f;
        input.down(at);
        frame();
        // The small slack keeps rounding in the repeated additions from dropping the last step.
        // With dy 220 and step 20 there are 11 moves, ending at 220.
        for (float moved = step; moved <= std::fabs(dy) + 1e-3f; moved += step) {
            input.move(at + Vec2{0, sign * moved});
            frame();
        }
        // Without the release the pointer stays down, so a test can look at the content while it
        // is still held.
        if (release) {
            input.up(at + Vec2{0, dy});
            frame();
        }
    }

    Node& view;
    Node& content;
    ScrollRect& scroll;
    std::vector<float> reported;
};

}  // namespace

TEST_F(ScrollRectTest, StartsAtTheTopAndMapsPositionToContent) {
    EXPECT_FLOAT_EQ(scroll.scrollRange(), 800);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    scroll.setNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 800);  // content bottom now at the viewport bottom
    scroll.setNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 400);
    // Out-of-range values are clamped before they are stored and reported, so the list below ends
    // with 1 and not 7.
    scroll.setNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    EXPECT_EQ(reported, (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(ScrollRectTest, DragMovesContentWithThePointerAndReports) {
    scroll.setInertia(false);
    drag(220);  // the first 20 pass the drag threshold; 200 move the content
    // 200 of the 800 to scroll is a quarter, and moving down the list lowers the position from 1
    // to 0.75.
    EXPECT_NEAR(scroll.normalizedPosition(), 0.75f, 1e-4);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.75f, 1e-4);
    EXPECT_FALSE(scroll.isDragging());
    frames(30);
    EXPECT_NEAR(scroll.normalizedPosition(), 0.75f, 1e-4);  // no inertia: stays put
}

TEST_F(ScrollRectTest, ReleasedWhileMovingCoastsAndSlowsToAStop) {
    drag(220);
    float atRelease = scroll.normalizedPosition();
    float v0 = scroll.velocity();
    ASSERT_GT(v0, 100);
    frames(30);
    EXPECT_LT(scroll.normalizedPosition(), atRelease);  // kept going down the list
    EXPECT_LT(scroll.velocity(), v0);
    EXPECT_GT(scroll.velocity(), 0);
    frames(600);
    // Velocity has to reach exactly zero, not just become small; the exact comparison of two
    // frames below depends on that.
    EXPECT_EQ(scroll.velocity(), 0);
    float rest = scroll.normalizedPosition();
    frame();
    EXPECT_EQ(scroll.normalizedPosition(), rest);
    EXPECT_GE(rest, 0);
}

TEST_F(ScrollRectTest, PullPastTheTopStretchesThenSpringsBack) {
    // 20 of the 200 go to the drag threshold, so content that followed the pointer freely would
    // stand at y = -180.
    drag(-200, 20, false);
    EXPECT_GT(scroll.normalizedPosition(), 1);
    float pulled = content.anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -180);  // rubber band: less than the pointer moved
    input.up({0, -200});
    // The spring needs time: the position is checked after 120 frames, not straight after the
    // release.
    frames(120);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    EXPECT_FLOAT_EQ(reported.back(), 1);
}

TEST_F(ScrollRectTest, ClampedMovementNeverLeavesTheEnds) {
    scroll.setMovement(ScrollRect::Movement::Clamped);
    drag(-200, 20, false);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    input.up({0, 0});
    frame();
    // Leaves 0.05 × 800 = 40 to scroll, far less than the drag that follows, so both the drag and
    // the coasting run into the bottom.
    scroll.setNormalizedPosition(0.05f);
    drag(400);  // hard fling towards the bottom
    frames(300);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 0);
}

TEST_F(ScrollRectTest, WheelStepsAndClampsAtTheEnds) {
    scroll.setWheelStep(60);
    input.wheel({0, 0}, -2);  // towards the user: down the list
    frame();
    // Two notches of 60 move 120 of 800, giving 0.85. Five notches back would be 300, so the next
    // step has to stop at the top.
    EXPECT_NEAR(scroll.normalizedPosition(), 1 - 120.0f / 800, 1e-5);
    input.wheel({0, 0}, 5);
    frame();
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    input.wheel({0, 0}, -100);
    frame();
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 0);
    // An upward notch is used because the list is already at the bottom: a downward one would be
    // clamped and leave 0 even if the view did react.
    input.wheel({700, 0}, 1);  // outside the view: nobody scrolls
    frame();
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 0);
}

TEST_F(ScrollRectTest, TouchStopsCoasting) {
    drag(220);
    ASSERT_GT(scroll.velocity(), 0);
    // The pointer goes down and stays there without moving, so the touch alone has to end the
    // coasting.
    input.down({0, 0});
    frame();
    EXPECT_EQ(scroll.velocity(), 0);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
    content.setSize({400, 100});
    // 100 − 400 is negative, and the range is held at 0. The position then reads 1, even after a
    // drag.
    EXPECT_FLOAT_EQ(scroll.scrollRange(), 0);
    drag(100);
    frames(120);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 0.01);
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheViewCannotBeHit) {
    // The content's top is at y = 200, so this row spans 100 to 200 and the point {0, 150} is its
    // centre. Half of the range moves it up by 400, beyond the view's upper edge.
    Node& item = box(content, "item", {0, -50}, {400, 100});  // the first row
    EXPECT_EQ(input.raycast({0, 150}), &item);
    scroll.setNormalizedPosition(0.5f);
    EXPECT_EQ(input.raycast({0, 150 + 400}), nullptr);  // moved above the view: clipped away
    EXPECT_EQ(input.raycast({0, 150}), &view);
}
