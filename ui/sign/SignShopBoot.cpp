/*
 * Ties the sign-in and shop panels to the rest of the game by registering their components,
 * filling the hooks other code calls, and clearing their static state.
 */
#include "ui/sign/SignShopBoot.h"

#include "data/DataHooks.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/BtnGetWay.h"
#include "ui/Pre_Home.h"
#include "ui/shop/Pre_Shop.h"
#include "ui/shop/ShopResultReveal.h"
#include "ui/sign/Pre_Sign.h"

void registerSignShopComponents(engine::ComponentRegistry& registry) {
    registry.add<ComSignDayItem>();
    registry.add<Pre_Sign>();
    registry.add<ComShopCoinBox>();
    registry.add<Pre_Shop>();
    registry.add<ShopResultReveal>();
}

void installSignShop() {
    DataHooks::updateSignRed = [] {
        if (Pre_Home* home = Pre_Home::instance()) home->updateSignRed();
        // A closed or leaving panel is skipped, while the home screen's dot is refreshed
        // regardless.
        if (Pre_Sign* sign = Pre_Sign::instance.get(); sign && sign->isOpen() && !sign->isLeaving())
            sign->updateShow();
    };
    // A get-way button's fraction: the shop it opens starts there; an open shop moves there now.
    BtnGetWay::scrollShop = [](float fraction) {
        // Stored even when no shop is open, so the next one can start there.
        Pre_Shop::scrollValue = fraction;
        if (Pre_Shop* shop = Pre_Shop::instance.get()) shop->scrollTo(fraction);
    };
}

// Clears only the panels' statics; the installed hooks stay in place.
void resetSignShopState() {
    Pre_Sign::instance = {};
    Pre_Shop::instance = {};
    Pre_Shop::scrollValue = 0;
}
