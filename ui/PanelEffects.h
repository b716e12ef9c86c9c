#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

/// What the panels show after a success: lights on trees, congratulations for a stall, a hero or
/// a skin, and the hand-over between a panel and the hero panel it opened.
namespace panel_fx {
/// Shows the node (a light effect) and hides it again when its moment is over.
void lightOnce(const engine::WeakRef<engine::Node>& light);
/// The congratulation panel with the stall picture of `pictureIndex`, scaled 0.8 at `offset`, text
/// "x1"; `onClosed` runs once when it closed.
void stallCongratulation(int islandId, int pictureIndex, engine::Vec2 offset, std::function<void()> onClosed);
/// The new-hero congratulation: the hero's animation, its display name and "x1".
void heroCongratulation(int heroId);
/// The skin congratulation: the skin's icon, its name and " +1".
void skinCongratulation(int skinId);
/// Runs `action` once when the open hero placement panel is destroyed.
void onHeroSendDestroyed(std::function<void()> action);
}  // namespace panel_fx
