#pragma once

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// A worker route marker: the point's draw layer and the face a worker shows walking on from it.
/// Its position is the marker node's local position.
class Pre_PosWorker final : public engine::Component {
    ENGINE_COMPONENT(Pre_PosWorker)
  public:
    engine::WeakRef<engine::Node> layer;
    WorkerMoveFace moveFace = WorkerMoveFace::Back;

    engine::Vec3 localPos() const { return node().localPosition(); }
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};
