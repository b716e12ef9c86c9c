#pragma once

#include <vector>

#include "engine/core/WeakRef.h"

class Pre_Boat;

/// Releases waiting boats one at a time on a fixed tick, only once the wharf section is clear,
/// and counts the cooling boats down.
class BoatSailingManager {
  public:
    static constexpr float tickCd = 0.55f;

    /// Starts the dispatcher: a loop action every 0.55 s, the first after 1 s.
    static void init();
    static void OnTick();
    static Pre_Boat* currentWaitBoat();
    /// Every boat of the run-time list that still exists, in creation order.
    static std::vector<Pre_Boat*> boats();
    /// Makes boats from the template until there are `GameData.boatNum` of them.
    static void createMissingBoats();
    /// Stops the dispatcher and forgets the boat next in line (tests, restart in one process).
    static void reset();

  private:
    static inline engine::WeakRef<Pre_Boat> currentWaitBoat_;
};
