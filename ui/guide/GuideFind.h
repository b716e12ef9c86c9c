#pragma once

#include <string_view>

namespace engine {
class Node;
}

/// How the tutorial finds the screen elements it hides, presses and points at.
namespace guide_find {

// Home screen elements hidden while the main guide runs.
inline constexpr const char* kHomeBottom = "bottom";
inline constexpr const char* kHomeSign = "btnSign";
inline constexpr const char* kHomeMiniGame = "btnYang";
// The island panel and the buttons the guide presses in it.
inline constexpr const char* kIslandPanel = "Pre_IslandLevelUp";
inline constexpr const char* kFruitPriceLevelUp = "fruitPrice/btnLevelUp";
inline constexpr const char* kPanelClose = "btnClose";

/// Where the guides live: the layer over the panels ("GuideLayer"), else the panel layer.
engine::Node* guideLayer();

/// The first node called `name` below `root` (depth first, `root` excluded), active or not.
engine::Node* named(engine::Node& root, std::string_view name);
/// The last child of `parent` called `name`.
engine::Node* newestChild(engine::Node& parent, std::string_view name);
/// Clicks the button at `path` (a name path; its first segment is looked up anywhere below `root`).
/// Returns whether a button was there.
bool click(engine::Node& root, std::string_view path);

}  // namespace guide_find
