#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"
#include "data/DataEnums.h"
#include "ui/PanelOutcome.h"

/// One fleet property row of the boat panel.
struct BoatRowView {
    bool max = false;
    bool grey = false;
    std::vector<Config::IdNum_Double> costs;
    std::string value;
    float bar = 0;
};

/// What the boat panel's and the skin panel's buttons check, pay and change.
class BoatPanelRules {
  public:
    static int level(BoatProperty property);
    static int maxLevel(BoatProperty property);
    static const Config::BoatLevel* row(BoatProperty property, int lv);
    static BoatRowView propertyRow(BoatProperty property);

    /// The price first: a diamond shortfall opens the diamond panel, a coin shortfall only shows
    /// the costs-less tip. Then the limits (their text as a tip), then pay and one level more.
    static PanelOutcome tryUpgrade(BoatProperty property);

    /// Slots are the entries of `Const.boatUnlockCost`; only the slot right after the owned boats
    /// can be bought. A coin shortfall's `complete` adds the boat without paying, once, and only
    /// while the fleet still has the size it had at the tap.
    static PanelOutcome tryBuyBoat(int slot);

    /// The skin list in the panel's order: the current skin, then owned before not owned, bought
    /// with diamonds before the rest, bought with coin before the rest, then by id.
    static std::vector<int> skinOrder();
    static bool ownsSkin(int skinId);
    /// Not owned and sold here: pay, own it, make it current. Diamond shortfall: the diamond panel;
    /// coin shortfall: the `tips_costLess` tip. An owned skin: refused, nothing paid.
    static PanelOutcome tryBuySkin(int skinId);
    /// Makes an owned skin current; false (nothing changes) for a skin not owned.
    static bool useSkin(int skinId);
};
