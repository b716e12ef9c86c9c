/*
 * Drives a Button with simulated pointer input and checks which of its press, release and click
 * callbacks run, and in what order. The fixture puts one 200×100 button at the centre of the scene
 * and has its callbacks append to a shared log. A test feeds input, runs frame() and then compares
 * the log. Several events fed before one frame are still handled in the order given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using enginetest::UiFixture;

namespace {

class ButtonTest : public UiFixture {
  protected:
    ButtonTest() : node(box(scene.root(), "btn", {0, 0}, {200, 100})), button(node.addComponent<Button>()) {
        button.onPress().add([this] { log.push_back("press"); });
        button.onRelease().add([this] { log.push_back("release"); });
        button.onClick().add([this] { log.push_back("click"); });
    }
    // Must stay declared before button: members are initialised in declaration order, and button
    // is made from node.
    Node& node;
    Button& button;
    std::vector<std::string> log;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(ButtonTest, TapPressesReleasesAndClicks) {
    input.tap(node);
    frame();
    EXPECT_EQ(log, (Calls{"press", "release", "click"}));
    EXPECT_FALSE(button.isPressed());
}

TEST_F(ButtonTest, PressAndReleaseSpanFrames) {
    input.press(node);
    frame();
    EXPECT_EQ(log, (Calls{"press"}));
    EXPECT_TRUE(button.isPressed());
    frame();
    input.release(node);
    frame();
    EXPECT_EQ(log, (Calls{"press", "release", "click"}));
}

TEST_F(ButtonTest, ReleaseOutsideGivesNoClick) {
    input.press(node);
    // The button spans ±100 by ±50 round the origin, so this point is well outside it. The release
    // still arrives, but no click follows.
    input.up({400, 400});
    frame();
    EXPECT_EQ(log, (Calls{"press", "release"}));
}

TEST_F(ButtonTest, ReleaseOverAnotherButtonClicksNeither) {
    Node& other = box(scene.root(), "other", {0, 300}, {200, 100});
    int otherClicks = 0;
    other.addComponent<Button>().onClick().add([&] { ++otherClicks; });
    input.press(node);
    input.release(other);
    frame();
    EXPECT_EQ(log, (Calls{"press", "release"}));
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, NotInteractableDoesNothingButStillCatchesThePointer) {
    Node& behind = box(scene.root(), "behind", {0, 0}, {600, 600});
    // Index 0 puts the large box under the button although it was created later. Otherwise it
    // would take the tap itself.
    behind.setSiblingIndex(0);
    int behindClicks = 0;
    behind.addComponent<Button>().onClick().add([&] { ++behindClicks; });
    button.setInteractable(false);
    input.tap(node);
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(behindClicks, 0);
}

TEST_F(ButtonTest, PressOnChildPictureBubblesToTheButton) {
    // The icon has no Button of its own, so the press has to climb to the parent to be noticed.
    Node& icon = box(node, "icon", {0, 0}, {50, 50});
    input.tap(icon);
    frame();
    EXPECT_EQ(log, (Calls{"press", "release", "click"}));
}

TEST_F(ButtonTest, CallbackRemovedByTokenIsNotCalled) {
    int extra = 0;
    auto token = button.onClick().add([&] { ++extra; });
    button.onClick().remove(token);
    input.tap(node);
    frame();
    EXPECT_EQ(extra, 0);
    // Shows that the fixture's own click callback survived the removal of the other one.
    EXPECT_EQ(log.back(), "click");
}

TEST_F(ButtonTest, ScaleTransitionShowsThePressAndRestores) {
    button.setTransition(Button::Transition::Scale);
    // A starting scale other than 1 shows that the press multiplies the scale (2 × 0.92 = 1.84)
    // and that the end of the press brings back 2, not 1.
    node.rect().localScale = {2, 2, 1};
    input.press(node);
    frame();
    EXPECT_FLOAT_EQ(node.rect().localScale.x, 2 * 0.92f);
    input.up({900, 900});
    frame();
    EXPECT_FLOAT_EQ(node.rect().localScale.x, 2);
}

TEST_F(ButtonTest, ButtonDestroyedWhilePressedIsForgotten) {
    input.press(node);
    frame();
    // From here on the test looks at log alone, since node and button refer to destroyed objects.
    node.destroy();
    frame();
    input.up({0, 0});
    frame();  // must not reach the destroyed button
    EXPECT_EQ(log, (Calls{"press"}));
}

TEST_F(ButtonTest, DragInsideAScrollViewCancelsTheClick) {
    Node& view = box(scene.root(), "view", {0, 0}, {600, 600});
    view.setSiblingIndex(0);
    Node& content = view.createChild("content");
    content.setSize({600, 2000});
    node.setParent(content);
    view.addComponent<ScrollRect>().setContent(content);
    input.press(node);
    input.move(PointerInput::centreOf(node) + Vec2{0, 40});
    frame();
    // The centre is asked for again because the content may have scrolled, taking the button
    // along. The release lands on the button, so it is the drag that rules out the click.
    input.up(PointerInput::centreOf(node));
    frame();
    EXPECT_EQ(log, (Calls{"press", "release"}));
}

TEST_F(ButtonTest, PressWhoseReleaseGotLostEndsWithoutAClick) {
    input.press(node);
    input.press(node);  // a second down with no up in between
    frame();
    EXPECT_EQ(log, (Calls{"press", "release", "press"}));
    input.release(node);
    frame();
    EXPECT_EQ(log, (Calls{"press", "release", "press", "release", "click"}));
}
