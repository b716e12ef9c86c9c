/*
 * Plays one clip on a node and checks what reaches an Image and a Text on its children. The
 * graphic access is installed on the scene's AnimatorSystem before the Animator gets its
 * controller, because the first sprite is expected as soon as the controller is set.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

// The wiring the app installs: sprite and colour keyframes reach the UI's Image through
// GraphicAccess, while engine/anim itself never includes engine/ui.
TEST(GraphicAccess, DrivesTheUiImage) {
    Scene scene;
    AnimatorSystem::of(scene).setGraphicAccess(GraphicAccess::forComponents<Image, Text>());
    Node& node = scene.root().createChild("fx");
    Image& image = node.createChild("pic").addComponent<Image>();
    Text& label = node.createChild("label").addComponent<Text>();
    auto controller = AnimatorController::parse(R"({"default": "Fade", "states": {"Fade": {"duration": 1,
        "tracks": [{"path": "pic", "property": "sprite", "keys": [{"time": 0, "value": "fx/star"}]},
                   {"path": "pic", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
                   {"path": "label", "property": "color", "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": "#ff0000"}]}]}}})",
                                                "anim/fx.json");
    ASSERT_TRUE(controller.errors.empty()) << controller.errors.front();
    node.addComponent<Animator>().setController(controller.controller);
    // No step has run yet, so the key at time 0 is applied by setController itself.
    EXPECT_EQ(image.sprite(), "fx/star");
    scene.step(0.5f);
    // Halfway through the clip, alpha is halfway from 1 to 0.
    EXPECT_FLOAT_EQ(image.color().a, 0.5f);
    // The alpha track must leave the other channels as they were.
    EXPECT_FLOAT_EQ(image.color().r, 1.f);
    // Red runs from 00 to ff, which is 0 to 1, so it is 0.5 at half time.
    EXPECT_FLOAT_EQ(label.color().r, 0.5f);
}
