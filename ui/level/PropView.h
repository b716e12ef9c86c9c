#pragma once

#include "config/ConfigTypes.h"
#include "engine/core/Node.h"

/// A prop with its amount in a panel: the "icon" picture and the "num" text under the node.
namespace prop_view {
/// Shows `prop` (hidden when null); coin amounts times the level's coin rate with `coinScale`,
/// as the grant will pay them.
void show(const engine::WeakRef<engine::Node>& node, const Config::IdNum_Double* prop, bool coinScale);
/// The amount a grant of `prop` pays, as shown.
double shownAmount(const Config::IdNum_Double& prop, bool coinScale);
}  // namespace prop_view
