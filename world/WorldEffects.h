#pragma once

#include <functional>
#include <string>

#include "config/ConfigTypes.h"
#include "data/GameData.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// The short-lived visuals of the world (floating amounts, footprints, pooled fruit, effects).
/// All are display only: none of them changes game state, and each quietly does nothing when
/// its template or art is missing.
namespace world_fx {
void floatTextWorkerPut(engine::Node& parent, engine::Vec3 localPos, const std::string& text);
void floatTextBoatmanPut(engine::Node& parent, engine::Vec3 localPos, const std::string& text);
void heroBuffText(engine::Node& parent, engine::Vec3 localPos, int propId, const std::string& amount);
void popDialog(engine::Node& parent, engine::Vec3 localPos, const std::string& text, float seconds);
void footprint(engine::Node& ground, engine::Vec3 localPos);
/// A pooled animation (falling fruit, fruit into the box) that returns to its pool on "complete".
void pooledAni(const std::string& path, engine::Node& at);
/// The island's falling-fruit and fruit-into-the-box animations, when the island has them.
void fallingFruit(int islandId, engine::Node& tree);
void putFruitAni(int islandId, engine::Node& box);
/// Plays the animator on `node` once; `onDone` runs at its "complete" (or soon, without one).
void playAnimatorOnce(const engine::WeakRef<engine::Node>& node, std::function<void()> onDone = {});
/// An effect template played once at `at`; destroyed at its end, then `onDone`.
void playOnce(const std::string& templatePath, engine::Node& at, std::function<void()> onDone);
void heroAnimation(int heroIcon, engine::Node& slot);
void heroBuffPopup(engine::Node& anchor, const Config::Buff& buff, int islandId, const HeroData& hero);
}  // namespace world_fx

/// Button wiring.
namespace world_ui {
/// Replaces the click handlers of the node's button (nothing without one).
void onClick(const engine::WeakRef<engine::Node>& node, std::function<void()> action);
}  // namespace world_ui

/// Texts and asset names the world shows.
namespace world_text {
const std::string& get(std::string_view key);
std::string format(std::string_view pattern, const std::vector<std::string>& args);
std::string boatmanBoxSprite(int islandId);
std::string skinIcon(int skinId);
/// The skin the boats and cards show: the record's current skin, or the first Skin row when the
/// record names none that exists (an old or hand-made save), so a boat never shows no hull.
int shownSkin();
}  // namespace world_text
