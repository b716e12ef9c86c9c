#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// The island's box view: empty or full, and the sum of its entries.
class Pre_Box final : public engine::Component {
    ENGINE_COMPONENT(Pre_Box)
  public:
    engine::WeakRef<engine::Node> emptyBox, fullBox, Stall, txtSum, txtBg;

    void showBox(std::size_t entries, double sum);
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};
