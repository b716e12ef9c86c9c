#include "ui/PanelOpeners.h"

#include <string_view>

#include "ui/PanelUi.h"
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

/// A new panel from its template on the panel layer, unless one is open already.
template <class Panel>
Panel* create(std::string_view path) {
    if (Panel::instance) return nullptr;
    engine::Node* layer = WorldRegistry::panelLayer();
    if (!layer) return nullptr;
    auto made = panel_ui::instantiate(path, *layer);
    Panel* panel = made ? made->getComponent<Panel>() : nullptr;
    if (panel) Panel::instance = panel->handleAs(panel);
    return panel;
}

}  // namespace

namespace ui_open {

bool islandLevelUp(Pre_Island& island) {
    if (!island.isOpen()) return false;
    auto* panel = create<Pre_IslandLevelUp>("templates/ui/Pre_IslandLevelUp");
    if (!panel) return false;
    panel->setIsland(island);
    panel->open();
    return true;
}

bool islandLevelUp(int islandId) {
    for (auto& island : WorldRegistry::islandList())
        if (island && island->id == islandId) return islandLevelUp(*island);
    return false;
}

bool islandReview() {
    auto* panel = create<Pre_IslandReview>("templates/ui/Pre_IslandReview");
    if (!panel) return false;
    panel->open();
    return true;
}

bool boatLevelUp() {
    auto* panel = create<Pre_BoatLevelUp>("templates/ui/Pre_BoatLevelUp");
    if (!panel) return false;
    panel->open();
    return true;
}

bool boatSkin() {
    auto* panel = create<Pre_BoatSkin>("templates/ui/Pre_BoatSkin");
    if (!panel) return false;
    panel->open();
    return true;
}

bool heroSend(int placeId) {
    auto* panel = create<Pre_HeroSend>("templates/ui/Pre_HeroSend");
    if (!panel) return false;
    panel->setData(placeId);
    panel->open();
    return true;
}

bool heroLevel(int heroId) {
    auto* panel = create<Pre_heroLevel>("templates/ui/Pre_heroLevel");
    if (!panel) return false;
    panel->setHeroData(heroId);
    panel->open();
    return true;
}

bool heroSell(int heroId) {
    auto* panel = create<Pre_heroSell>("templates/ui/Pre_heroSell");
    if (!panel) return false;
    panel->heroId = heroId;
    panel->open();
    return true;
}

bool heroGet() {
    auto* panel = create<Pre_HeroGet>("templates/ui/Pre_HeroGet");
    if (!panel) return false;
    panel->open();
    return true;
}

bool diamondHeroBoxGet() {
    auto* panel = create<Pre_DiamondHeroBoxGet>("templates/ui/Pre_DiamondHeroBoxGet");
    if (!panel) return false;
    panel->open();
    return true;
}

bool getWay(const std::string& way) {
    if (way == "IslandLevelUp") {
        for (auto& island : WorldRegistry::islandList())
            if (island && island->isOpen()) return islandLevelUp(*island);
        return false;
    }
    if (way == "BoatLevelUp") return boatLevelUp();
    if (way == "HeroSend") return heroSend(0);
    if (way == "Skin") return boatSkin();
    return false;
}

void installWorldHooks() {
    WorldHooks& hooks = WorldHooks::instance();
    hooks.openIslandLevelUp = [](Pre_Island& island) { islandLevelUp(island); };
    hooks.openHeroSend = [](int placeId) { heroSend(placeId); };
    hooks.openBoatPanel = [] { boatLevelUp(); };
}

}  // namespace ui_open
