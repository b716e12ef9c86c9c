/*
 * Creates the island, fleet and hero panels from their templates and opens them. A function here
 * calls make(), which puts a new panel on the panel layer and stores it as its class's instance,
 * then hands over any island, place or hero id, and calls open() last. The same functions serve
 * direct calls, get-way names, Panels::open and the world hooks. Those last two routes reach them
 * once installWorldHooks() has run, which also installs the openers.
 */
#include "ui/PanelOpeners.h"

#include <string_view>

#include "ui/PanelUi.h"
#include "ui/Panels.h"
#include "ui/boat/Pre_BoatLevelUp.h"
#include "ui/boat/Pre_BoatSkin.h"
#include "ui/hero/Pre_HeroGet.h"
#include "ui/hero/Pre_HeroSend.h"
#include "ui/hero/Pre_heroLevel.h"
#include "ui/hero/Pre_heroSell.h"
#include "ui/island/Pre_IslandLevelUp.h"
#include "ui/island/Pre_IslandReview.h"
#include "world/Pre_Island.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

/// A new panel from its template on the panel layer, set up and then opened, unless a panel of
/// that name is open already (a double tap opens once).
template <class Panel>
Panel* make(std::string_view name) {
    // Null means that no new panel was made, either because one is open already or because a step
    // below failed, so the callers answer false in both cases.
    if (Panels::find(name)) return nullptr;
    engine::Node* layer = Panels::layer();
    if (!layer) return nullptr;
    auto made = panel_ui::instantiate(Panels::templatePath(name), *layer);
    Panel* panel = made ? made->getComponent<Panel>() : nullptr;
    // A template whose root lacks the expected component is destroyed again, since an active node
    // left on the layer would keep the input catcher switched on.
    if (!panel) {
        if (made) made->destroy();
        return nullptr;
    }
    // Panels::find matches on the node name, so without this a second tap would not see the panel
    // and would make another.
    made->setName(std::string(name));
    panel->setTemplateName(std::string(name));
    Panel::instance = panel->handleAs(panel);
    return panel;
}

// Takes the first entry in registry order that is present and open; null while no island is open.
Pre_Island* firstOpenIsland() {
    for (auto& island : WorldRegistry::islandList())
        if (island && island->isOpen()) return island.get();
    return nullptr;
}

}  // namespace

namespace ui_open {

bool islandLevelUp(Pre_Island& island) {
    if (!island.isOpen()) return false;
    auto* panel = make<Pre_IslandLevelUp>("Pre_IslandLevelUp");
    if (!panel) return false;
    panel->setIsland(island);
    panel->open();
    return true;
}

// Looks the id up and leaves the open check to the overload above, so an unknown id and a closed
// island both answer false.
bool islandLevelUp(int islandId) {
    for (auto& island : WorldRegistry::islandList())
        if (island && island->id == islandId) return islandLevelUp(*island);
    return false;
}

bool islandReview() {
    auto* panel = make<Pre_IslandReview>("Pre_IslandReview");
    if (!panel) return false;
    panel->open();
    return true;
}

bool boatLevelUp() {
    auto* panel = make<Pre_BoatLevelUp>("Pre_BoatLevelUp");
    if (!panel) return false;
    panel->open();
    return true;
}

bool boatSkin() {
    auto* panel = make<Pre_BoatSkin>("Pre_BoatSkin");
    if (!panel) return false;
    panel->open();
    return true;
}

bool heroSend(int placeId) {
    auto* panel = make<Pre_HeroSend>("Pre_HeroSend");
    if (!panel) return false;
    // The place goes in before open(), so that the panel has its data when opening starts.
    panel->setData(placeId);
    panel->open();
    return true;
}

bool heroLevel(int heroId) {
    auto* panel = make<Pre_heroLevel>("Pre_heroLevel");
    if (!panel) return false;
    panel->setHeroData(heroId);
    panel->open();
    return true;
}

bool heroSell(int heroId) {
    auto* panel = make<Pre_heroSell>("Pre_heroSell");
    if (!panel) return false;
    panel->heroId = heroId;
    panel->open();
    return true;
}

bool heroGet() {
    auto* panel = make<Pre_HeroGet>("Pre_HeroGet");
    if (!panel) return false;
    panel->open();
    return true;
}

bool diamondHeroBoxGet() {
    auto* panel = make<Pre_DiamondHeroBoxGet>("Pre_DiamondHeroBoxGet");
    if (!panel) return false;
    panel->open();
    return true;
}

bool getWay(const std::string& way) {
    if (way == "IslandLevelUp") {
        Pre_Island* island = firstOpenIsland();
        return island && islandLevelUp(*island);
    }
    if (way == "BoatLevelUp") return boatLevelUp();
    // A destination name carries no place, so the panel opens for place 0.
    if (way == "HeroSend") return heroSend(0);
    if (way == "Skin") return boatSkin();
    return false;
}

void installPanelOpeners() {
    // Whoever opens these by name (the home screen, a task's go button) gets them set up.
    const auto opened = [](auto* panel) -> BasePanel* { return panel; };
    Panels::setOpener("Pre_IslandLevelUp", [opened] {
        // Panels::open has looked for an open copy before it calls an opener. The openers return
        // the stored instance because the functions above answer only true or false.
        Pre_Island* island = firstOpenIsland();
        return island && islandLevelUp(*island) ? opened(Pre_IslandLevelUp::instance.get()) : nullptr;
    });
    Panels::setOpener("Pre_IslandReview", [opened] {
        return islandReview() ? opened(Pre_IslandReview::instance.get()) : nullptr;
    });
    Panels::setOpener("Pre_BoatLevelUp",
                      [opened] { return boatLevelUp() ? opened(Pre_BoatLevelUp::instance.get()) : nullptr; });
    Panels::setOpener("Pre_BoatSkin",
                      [opened] { return boatSkin() ? opened(Pre_BoatSkin::instance.get()) : nullptr; });
    Panels::setOpener("Pre_HeroSend",
                      [opened] { return heroSend(0) ? opened(Pre_HeroSend::instance.get()) : nullptr; });
    Panels::setOpener("Pre_HeroGet",
                      [opened] { return heroGet() ? opened(Pre_HeroGet::instance.get()) : nullptr; });
    Panels::setOpener("Pre_DiamondHeroBoxGet", [opened] {
        return diamondHeroBoxGet() ? opened(Pre_DiamondHeroBoxGet::instance.get()) : nullptr;
    });
}

void installWorldHooks() {
    installPanelOpeners();
    WorldHooks& hooks = WorldHooks::instance();
    // The hooks drop the answer: a tap in the world that opens nothing has no further effect here.
    hooks.openIslandLevelUp = [](Pre_Island& island) { islandLevelUp(island); };
    hooks.openHeroSend = [](int placeId) { heroSend(placeId); };
    hooks.openBoatPanel = [] { boatLevelUp(); };
}

}  // namespace ui_open
