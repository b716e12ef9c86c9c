#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "ui/island/IslandRowViews.h"

/// One upgrade row of the island panel (fruit price, worker count, tree count) and of the fleet
/// panel's look: label, value, bar, max mark, level-up and reset buttons.
class Pre_IslandLvItem : public engine::Component {
    ENGINE_COMPONENT(Pre_IslandLvItem)
  public:
    engine::WeakRef<engine::Node> icon, txtLabel, txtValue, bar, maxMark, btnLevelUp, btnReset;

    /// Copies the row's view onto the nodes.
    void show(const IslandRowView& view);
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};
