#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Node;
}

/// One card drawn in the level editor: its cell and layer, its layer number and its grey look
/// while a card above covers it.
class Pre_YangEditorCard final : public engine::Component {
    ENGINE_COMPONENT(Pre_YangEditorCard)

  public:
    std::int32_t ix = 0;
    std::int32_t iy = 0;
    std::int32_t ex = 7;
    std::int32_t ey = 7;
    std::int32_t layer = 0;
    bool onTop = true;

    engine::WeakRef<engine::Node> txt;  // the layer number
    engine::WeakRef<engine::Node> img;  // the card's face

    void read(const engine::SceneReader& reader) override;
    void setIxIy(std::int32_t cellX, std::int32_t cellY);
    void setLayer(std::int32_t value);
    /// Grey (0.5, 0.5, 0.5) and not on top.
    void setDown();
    /// White and on top.
    void setUp();

  private:
    bool wantsUpdate() const override { return false; }
};
