#pragma once

#include "engine/core/Component.h"

/// Keeps the figures of a layer in a believable front-to-back order: every 0.3 to 0.45 s the
/// children are re-ordered by x + lineA * y (higher up is further back).
class Com_SortLayer final : public engine::Component {
    ENGINE_COMPONENT(Com_SortLayer)
  public:
    float lineA = -1.5f;
    float sortInterval = 0.3f;
    float sortLessTm = 0.3f;

    void sortNow();
    void read(const engine::SceneReader& reader) override;

  protected:
    void update(float dt) override;
};
