/*
 * Test base that owns a scene with pointer input installed on it, places boxes under a given node
 * and steps the scene by a fixed sixtieth of a second per frame.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"

namespace enginetest {

/// A canvas-sized scene with pointer input, and helpers to place picture boxes on it.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : input(engine::PointerInput::install(scene)) { scene.root().setSize({1080, 1920}); }

    engine::Node& box(engine::Node& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                      bool target = true) {
        engine::Node& n = parent.createChild(std::move(name));
        n.setLocalPosition(pos);
        n.setSize(size);
        if (target) n.addComponent<engine::Image>();
        return n;
    }
    void frame() { scene.step(1.0f / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Declared before input, because members initialise in declaration order and input is
    // installed on this scene.
    engine::Scene scene;
    engine::PointerInput& input;
};

}  // namespace enginetest
