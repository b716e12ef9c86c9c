#pragma once

namespace engine {
class ComponentRegistry;
}

/// The sign-in calendar's and the shop's panels and their seams: the home screen's sign-in dot,
/// the get-way buttons' scrolled shop.
void registerSignShopComponents(engine::ComponentRegistry& registry);
void installSignShop();
void resetSignShopState();
