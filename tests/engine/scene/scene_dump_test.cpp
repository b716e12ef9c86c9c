/*
 * Builds a small tree by hand and checks the JSON that dumpNode makes of it. A panel with an image
 * and a button holds an inactive label, so one dump covers nesting, positions and what components
 * say about themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(SceneDump, ShowsTreeRectWorldPositionAndWhatComponentsDescribe) {
    Scene scene;
    Node& panel = scene.root().createChild("panel");
    panel.setLocalPosition(Vec2{100, 50});
    panel.setSize({300, 200});
    auto& image = panel.addComponent<Image>();
    image.setSprite("ui/panel");
    // A quarter is exact in binary, so the float can be compared with 0.25 in the JSON without
    // rounding.
    image.setFillAmount(0.25f);
    image.setGrey(true);
    panel.addComponent<Button>().setInteractable(false);
    Node& label = panel.createChild("label");
    label.setLocalPosition(Vec2{0, 10});
    label.addComponent<Text>().setText("Upgrade");
    label.setActive(false);

    nlohmann::json dump = dumpNode(scene.root());
    ASSERT_EQ(dump["children"].size(), 1u);
    const auto& p = dump["children"][0];
    EXPECT_EQ(p["name"], "panel");
    EXPECT_EQ(p["rect"]["size"], nlohmann::json::array({300.0, 200.0}));
    EXPECT_EQ(p["world"], nlohmann::json::array({100.0, 50.0}));
    // Compares the whole object, so an extra member would fail too. Components come in the order
    // in which they were added.
    EXPECT_EQ(p["components"][0],
              (nlohmann::json{{"type", "Image"}, {"sprite", "ui/panel"}, {"fill", 0.25}, {"grey", true}}));
    EXPECT_EQ(p["components"][1], (nlohmann::json{{"type", "Button"}, {"interactable", false}}));
    const auto& l = p["children"][0];
    // The label's own position is (0, 10), and the panel's (100, 50) is added to it. Being
    // inactive does not keep a node out of the dump.
    EXPECT_EQ(l["world"], nlohmann::json::array({100.0, 60.0}));
    EXPECT_EQ(l["active"], false);
    EXPECT_EQ(l["components"][0]["text"], "Upgrade");

    nlohmann::json shallow = dumpNode(panel, 0);
    // With a depth of 0 the label is left out. An absent member would pass as well, since indexing
    // it gives null, which counts as empty.
    EXPECT_TRUE(shallow["children"].empty());
}
