#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "config/ConfigTypes.h"

/// The shop's goods: what each box draws or pays, what it costs, and the state of the two free
/// boxes. Every purchase checks the price before it pays, pays once and grants at once; a refused
/// purchase changes nothing.
class ShopCtrl {
  public:
    /// Rows of the `Shop` table.
    static constexpr int kFreeHeroBoxRow = 1;
    static constexpr int kFreeDiamondBoxRow = 2;
    static constexpr int kDiamondHeroBoxRow = 101;
    static constexpr int kTenDrawBoxRow = 110;
    static constexpr std::size_t kTenDrawCount = 10;

    /// A free box today: taken up to its limit, or cooling down since the last one, or ready.
    struct FreeBox {
        enum class State { Ready, CoolingDown, DayLimit };
        State state = State::Ready;
        int left = 0;  // boxes still to take today
        int limit = 0;
        std::int64_t coolSeconds = 0;  // whole seconds left of the cooldown, 0..cd
    };
    /// `cooldownLeft` is the seconds still to wait since the last box (0 or less: none to wait);
    /// it is shown in whole seconds, rounded up, so the last fraction of a second still shows 1.
    static FreeBox freeBox(int limit, int takenToday, double cooldownLeft);

    /// Draws one entry of the free hero box's pool by weight and grants it (no coin scaling).
    static std::optional<Config::IdNum_Double> openFreeHeroBox();
    /// The free diamond box's reward: the entry of its row's `props` at the count taken today
    /// before this box (the last entry once the row runs out), granted.
    static std::optional<Config::IdNum_Double> openFreeDiamondBox(int takenToday);

    enum class Result { Done, DiamondLess, Unavailable };
    struct Purchase {
        Result result = Result::Unavailable;
        std::vector<Config::IdNum_Double> rewards;  // in draw order
    };
    /// One draw of the diamond hero box's pool for its price.
    static Purchase buyDiamondHeroBox();
    /// Nine draws of the ten-draw box's pool and one of its second pool (the first pool when the
    /// second is empty), for its price.
    static Purchase buyTenDrawBox();

    /// The coin boxes: the rows whose `shopId` begins with "Gold_", in configuration order.
    static std::vector<const Config::Shop*> coinBoxRows();
    /// Coin box `index` at the current level: its row's coin times the level's `Gold`, fraction
    /// dropped (what a purchase grants, and so what the box shows).
    static double coinBoxCoin(std::size_t index);
    static Purchase buyCoinBox(std::size_t index);

    /// The diamond price of a row (0 for a missing one).
    static int price(const Config::Shop* row);
};
