/*
 * Sends a click to the panel chosen by `way_`, which read() takes from the template and
 * setGetWay() can change later. start() connects the node's click to onClick() and writes the
 * label. Panels are opened by name through Panels, while island, boat and hero screens are reached
 * through WorldHooks functions, which are tested before the call because they may be unset.
 */
#include "ui/BtnGetWay.h"

#include "engine/core/SceneReader.h"
#include "framework/ExtEnum.h"
#include "ui/Panels.h"
#include "ui/UiView.h"
#include "world/Pre_Island.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

// Scrolling comes after opening, since it needs a shop to act on. If the shop was not open before
// and cannot be found afterwards, the scroll is skipped.
void openShopAt(float fraction) {
    const bool wasOpen = Panels::find("Pre_Shop") != nullptr;
    Panels::open("Pre_Shop");
    if (BtnGetWay::scrollShop && (wasOpen || Panels::find("Pre_Shop"))) BtnGetWay::scrollShop(fraction);
}

// Takes the first open island in list order and stops there, even when no hook is installed.
void openFirstIslandPanel() {
    for (const auto& ref : WorldRegistry::islandList()) {
        Pre_Island* island = ref.get();
        if (!island || !island->isOpen()) continue;
        if (auto& open = WorldHooks::instance().openIslandLevelUp) open(*island);
        return;
    }
}

}  // namespace

void BtnGetWay::read(const engine::SceneReader& r) {
    r.nodeRef("label", label);
    const std::string name = r.getString("way", "None");
    // An unknown name is reported and leaves `way_` as it was.
    if (auto way = ExtEnum::parse<GetWay>(name))
        way_ = *way;
    else
        r.error("BtnGetWay.way names no way \"" + name + "\"");
}

void BtnGetWay::start() {
    // The click handler holds a handle instead of `this`, so a click after the component is gone
    // does nothing.
    auto self = handleAs(this);
    ui::onClick(node().handle(), [self] {
        if (auto* b = self.get()) b->onClick();
    });
    if (label) setGetWay(way_);
}

void BtnGetWay::setGetWay(GetWay way) {
    way_ = way;
    ui::setText(label, ui::text("GetWay_" + std::string(ExtEnum::name(way))));
}

void BtnGetWay::onClick() {
    // Runs before `way_` is read, so an action that calls setGetWay() changes where this same
    // click leads.
    if (callBack_) callBack_();
    WorldHooks& hooks = WorldHooks::instance();
    switch (way_) {
        case GetWay::Task:
            Panels::open("Pre_Task");
            break;
        case GetWay::Shop:
            // Unlike the two scrolling ways, this leaves a shop that is already open untouched.
            if (!Panels::find("Pre_Shop")) Panels::open("Pre_Shop");
            break;
        case GetWay::Shop_mid:
            openShopAt(kShopMid);
            break;
        case GetWay::Shop_bottom:
            openShopAt(kShopBottom);
            break;
        case GetWay::IslandLevelUp:
            openFirstIslandPanel();
            break;
        case GetWay::BoatLevelUp:
            if (hooks.openBoatPanel) hooks.openBoatPanel();
            break;
        case GetWay::HeroSend:
            if (hooks.openHeroSend) hooks.openHeroSend(0);
            break;
        case GetWay::Skin:
            Panels::open("Pre_BoatSkin");
            break;
        case GetWay::Cost:
        case GetWay::Achievement:
        // These ways open nothing: the click only runs the callback and plays the sound.
        case GetWay::None:
            break;
    }
    ui::sound("playButton");
}
