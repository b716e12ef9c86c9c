/*
 * Checks which node a raycast returns for a point in root coordinates, whose origin is the centre
 * of the canvas. The raycast tests place boxes through the fixture, cast at points inside and
 * outside them, and may then change order, flags, scale or clipping and cast again. The last test
 * checks instead that a tap waits in the queue until a frame is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/RectClip.h"
#include "engine/input/UiFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using enginetest::UiFixture;

using HitTest = UiFixture;

TEST_F(HitTest, LaterSiblingIsOnTopUntilReordered) {
    Node& a = box(scene.root(), "a", {0, 0}, {100, 100});
    Node& b = box(scene.root(), "b", {20, 0}, {100, 100});
    // a spans x -50 to 50 and b spans -30 to 70, so 10 lies in both.
    EXPECT_EQ(input.raycast({10, 0}), &b);
    EXPECT_EQ(input.raycast({-45, 0}), &a);  // only a reaches there
    a.setAsLastSibling();
    EXPECT_EQ(input.raycast({10, 0}), &a);
    EXPECT_EQ(input.raycast({400, 0}), nullptr);
}

TEST_F(HitTest, ChildIsOverParentAndNonTargetsAreSeeThrough) {
    Node& parent = box(scene.root(), "parent", {0, 0}, {400, 400});
    Node& child = box(parent, "child", {100, 0}, {50, 50});
    Node& label = parent.createChild("label");
    // As large as the parent and created after child, so it would win both of the next casts if it
    // caught the pointer.
    label.setSize({400, 400});
    label.addComponent<Text>();  // texts do not catch the pointer unless asked
    EXPECT_EQ(input.raycast({100, 0}), &child);
    EXPECT_EQ(input.raycast({0, 0}), &parent);
    child.getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(input.raycast({100, 0}), &parent);
    label.getComponent<Text>()->setRaycastTarget(true);
    EXPECT_EQ(input.raycast({100, 0}), &label);
}

TEST_F(HitTest, InactiveDisabledAndZeroScaledNodesAreSkipped) {
    Node& back = box(scene.root(), "back", {0, 0}, {400, 400});
    Node& front = box(scene.root(), "front", {0, 0}, {100, 100});
    front.setActive(false);
    EXPECT_EQ(input.raycast({0, 0}), &back);
    front.setActive(true);
    front.getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(input.raycast({0, 0}), &back);
    front.getComponent<Image>()->setEnabled(true);
    front.rect().localScale = {0, 0, 1};  // a pop-up before its open animation
    EXPECT_EQ(input.raycast({0, 0}), &back);
}

TEST_F(HitTest, ClipCutsChildrenOffOutsideItsRect) {
    Node& back = box(scene.root(), "back", {0, 0}, {1000, 1000});
    Node& clip = box(scene.root(), "clip", {0, 0}, {100, 100}, /*target=*/false);
    clip.addComponent<RectClip>();
    // inner spans -150 to 150 but the clip only -50 to 50, so x = 120 reaches inner only while the
    // clip is disabled.
    Node& inner = box(clip, "inner", {0, 0}, {300, 300});
    EXPECT_EQ(input.raycast({10, 10}), &inner);
    EXPECT_EQ(input.raycast({120, 0}), &back);
    clip.getComponent<RectClip>()->setEnabled(false);
    EXPECT_EQ(input.raycast({120, 0}), &inner);
}

TEST_F(HitTest, RotatedAndScaledRectsUseTheirOwnShape) {
    Node& bar = box(scene.root(), "bar", {0, 0}, {200, 20});
    // A quarter turn stands the 200 by 20 bar upright: it now reaches 100 in y but only 10 in x.
    bar.rect().eulerAngles.z = 90;
    EXPECT_EQ(input.raycast({0, 80}), &bar);
    EXPECT_EQ(input.raycast({80, 0}), nullptr);
    Node& scaled = box(scene.root(), "scaled", {300, 0}, {10, 10}, false);
    scaled.rect().localScale = {4, 4, 1};
    // dot inherits its parent's scale of 4, so its 10 units become 40 and it spans x 280 to 320.
    Node& dot = box(scaled, "dot", {0, 0}, {10, 10});
    EXPECT_EQ(input.raycast({318, 0}), &dot);
    EXPECT_EQ(input.raycast({322, 0}), nullptr);
}

TEST_F(HitTest, FrameWithoutEventsDoesNoWork) {
    box(scene.root(), "a", {0, 0}, {100, 100});
    EXPECT_FALSE(input.hasQueuedEvents());
    input.tap(*scene.root().child(0));
    EXPECT_TRUE(input.hasQueuedEvents());
    frame();
    EXPECT_FALSE(input.hasQueuedEvents());
}
