#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "minigame/YanConfig.h"
#include "minigame/YangSolver.h"

/// Rates one formation a few deals at a time, so a screen can show the figure growing without
/// stalling a frame: each deal is played once by a player without props and once by one with them,
/// each from its own seeded random source.
class YangFormationRater {
  public:
    YangFormationRater(Formation formation, int pictureCount, std::vector<int> quotas, int deals,
                       std::uint64_t seed, YangSolverBudget budget = {});

    /// Plays up to `count` more deals; false once every deal is played.
    bool advance(int count);
    bool done() const { return played_ >= deals_; }
    int dealsPlayed() const { return played_; }
    int deals() const { return deals_; }
    /// Why this formation cannot be dealt, or empty; such a formation is never played.
    const std::string& problem() const { return problem_; }
    /// Shares of the deals played so far that were cleared, in [0, 1].
    double bareRate() const { return played_ ? static_cast<double>(bareCleared_) / played_ : 0.0; }
    double helpedRate() const { return played_ ? static_cast<double>(helpedCleared_) / played_ : 0.0; }
    /// Share of the searches that ran to the end (so the answer for that deal is exact).
    double exactShare() const { return searches_ ? static_cast<double>(exactSearches_) / searches_ : 0.0; }

  private:
    bool playOne(bool useProps, engine::Random& random);

    YanConfig single_;
    int pictureCount_;
    std::vector<int> quotas_;
    int deals_;
    YangSolverBudget budget_;
    std::string problem_;
    engine::Random bareRandom_;
    engine::Random helpedRandom_;
    int played_ = 0;
    int bareCleared_ = 0;
    int helpedCleared_ = 0;
    int searches_ = 0;
    int exactSearches_ = 0;
};

/// One row of a level document's rating.
struct YangRatingRow {
    int level = 1;      // 1 or 2
    int formation = 0;  // index in its level's list
    int cards = 0;
    int shapeNum = 0;
    int layers = 0;
    std::string problem;  // why it cannot be dealt; then it is not rated
    double bare = 0;
    double helped = 0;
    double exact = 0;
    /// The targets the shipped document keeps: level 1 cleared in at least 95% of deals without
    /// props; level 2 in 5% to 40% without and at least 60% with them.
    bool meetsTarget() const;
};

/// Rates every formation of both levels with `deals` deals each; formation i of level L is seeded
/// from `seed`, L and i, so a row does not change when another formation is added. `onRow` hears
/// of each row as soon as it is rated.
std::vector<YangRatingRow> rateLevels(const YanConfig& config, int pictureCount,
                                      const std::vector<int>& quotas, int deals, std::uint64_t seed,
                                      const std::function<void(const YangRatingRow&)>& onRow = {});

/// The rows as a fixed-width text table with a heading and a closing summary line.
std::string formatRatingTable(const std::vector<YangRatingRow>& rows, int deals);
