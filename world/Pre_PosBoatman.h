#pragma once

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// A boatman route marker: the action played walking on from it and an optional draw layer.
class Pre_PosBoatman final : public engine::Component {
    ENGINE_COMPONENT(Pre_PosBoatman)
  public:
    BoatmanAction action = BoatmanAction::MoveFront;
    engine::WeakRef<engine::Node> layer;

    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};
