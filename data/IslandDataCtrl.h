#pragma once

/// Raises the levels of an opened island. Each returns false (and changes, fires and saves nothing)
/// when the island is not opened.
class IslandDataCtrl {
  public:
    static bool AddTreeNumLv(int islandId, int value);
    static bool AddWorkerNumLv(int islandId, int value);
    static bool AddFruitPriceLv(int islandId, int value);
    /// From 0 to 1 unlocks the stall.
    static bool AddStallLv(int islandId, int value);
    /// A stall reset: one more star (or `value` more), back to stall level 1. Saved with upload.
    static bool AddStallStar(int islandId, int value);
};
