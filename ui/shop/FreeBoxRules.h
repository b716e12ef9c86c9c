#pragma once

#include <optional>

#include "config/ConfigTypes.h"
#include "data/ShopCtrl.h"

/// The shop's two free boxes, each taken through a boost under its `AD` row's daily limit and
/// cooldown: the hero box (row 10) and the diamond box (row 9).
class FreeBoxRules {
  public:
    enum class Kind { Hero, Diamond };
    static constexpr int kAdHeroBoxId = 10;
    static constexpr int kAdDiamondBoxId = 9;

    static int adId(Kind kind) { return kind == Kind::Hero ? kAdHeroBoxId : kAdDiamondBoxId; }
    /// Today's state: the boost row's count and cooldown (AdDataCtrl), which count seconds of
    /// play, so moving the device's clock neither ends nor lengthens a wait.
    static ShopCtrl::FreeBox state(Kind kind);
    /// The box can be taken now (what the home screen's shop dot shows).
    static bool ready(Kind kind) { return state(kind).state == ShopCtrl::FreeBox::State::Ready; }
    /// Takes the box after its boost was watched: only when it is still ready (a second grant of
    /// one tap, or a box over the limit, pays nothing). Opens it, records it for its boost row and
    /// returns the reward.
    static std::optional<Config::IdNum_Double> take(Kind kind);
};
