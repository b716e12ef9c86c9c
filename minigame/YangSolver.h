#pragma once

#include <cstdint>
#include <vector>

#include "minigame/YanConfig.h"

namespace engine {
class Random;
}
class YangRun;

/// A greedy player: it completes triples when it can, never makes a pick that fills the tray
/// without one, and otherwise prefers pictures it can finish from what lies free and cards that
/// uncover the most. With props it takes the extra seat, moves cards out and shuffles when the tray
/// runs short, and revives once.
class YangSolver {
  public:
    YangSolver(bool useProps, engine::Random& random) : useProps_(useProps), random_(random) {}

    /// Plays the current level of `run` to its end; true when it was cleared.
    bool playLevel(YangRun& run);

  private:
    bool pickOnce(YangRun& run);

    bool useProps_;
    engine::Random& random_;
};

/// Share of seeded deals of one formation that the solver clears, in [0, 1].
double rateFormation(const Formation& formation, int pictureCount, const std::vector<int>& quotas, int deals,
                     std::uint64_t seed, bool useProps);
