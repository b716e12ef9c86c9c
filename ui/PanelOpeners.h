#pragma once

#include <string>

class Pre_Island;

/// Opens the island, overview, fleet, skin and hero panels. Each panel exists at most once: asking
/// again while it is open (a double tap, a second opener in the same frame) returns without a
/// second copy. Each answers whether a panel is now open.
namespace ui_open {
bool islandLevelUp(Pre_Island& island);
bool islandLevelUp(int islandId);
bool islandReview();
bool boatLevelUp();
bool boatSkin();
/// `placeId` 0 is the wharf.
bool heroSend(int placeId);
bool heroLevel(int heroId);
bool heroSell(int heroId);
bool heroGet();
bool diamondHeroBoxGet();

/// The panels of this group that a get-way destination names ("IslandLevelUp" opens the first
/// island's panel, "BoatLevelUp", "HeroSend" the wharf's, "Skin"); false for other destinations.
bool getWay(const std::string& way);

/// Lets `Panels::open` by template name set these panels up (the home screen's buttons, tasks).
void installPanelOpeners();

/// Installs the panel openers and the world's panel hooks (island tap, wharf and hero slots) with these
/// openers.
void installWorldHooks();
}  // namespace ui_open
