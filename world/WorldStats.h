#pragma once

#include <functional>

/// Watchers of the world's coin flow (the balance simulator's report, tests). Display only: the
/// world calls them when set and never depends on them.
struct WorldStats {
    /// A worker put a basket into an island's box (the entry as rounded into the box).
    std::function<void(int islandId, double coin)> workerPut;
    /// A boatman took the oldest entry of an island's box (0 when it was empty).
    std::function<void(int boatIdx, int islandId, double coin)> boatmanTook;
    /// A box was delivered aboard and paid.
    std::function<void(int boatIdx, int islandId, double coinPaid, int exp)> delivered;

    static WorldStats& instance();
    static void reset();
};
