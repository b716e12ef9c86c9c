#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "minigame/YanConfig.h"
#include "minigame/solver/YangPosition.h"

namespace engine {
class Random;
}
class YangRun;

/// How hard the player thinks: positions it may explore per search.
struct YangSolverBudget {
    /// Boards of at most this many cards are searched to the end (an exact answer)...
    int exactCardLimit = 45;
    long exactNodes = 400000;
    /// ...larger ones with a short look ahead, then played on by the same move order.
    long heuristicNodes = 1500;
};

/// A move on a run: pick the board card with this id, pick an out-seat's top (0 to 2), or use the
/// move-out help.
struct YangRunMove {
    YangMove::Kind kind = YangMove::Kind::Board;
    int cardIdOrSeat = 0;
};

/// A player for one level of a run who sees every picture, the covered ones too. It searches for
/// a clearing line (see `YangSearch`); when none turns up it plays the line that got furthest and
/// goes on by its move order. With props it takes the extra seat at once, lets the search use the
/// move-out and the revive, and shuffles the board once when it is stuck. It never takes a pick
/// back: with every picture in sight, the search already weighed each pick before making it.
class YangSolver {
  public:
    YangSolver(bool useProps, engine::Random& random, YangSolverBudget budget = {})
        : useProps_(useProps), random_(random), budget_(budget) {}

    /// Plays the current level of `run` to its end; true when it was cleared.
    bool playLevel(YangRun& run);

    /// The move this player would make now (for scripts that play the game through its screen);
    /// none when the run is over or blocked.
    std::optional<YangRunMove> nextMove(const YangRun& run);

    /// Positions explored by the searches so far.
    long nodes() const { return nodes_; }
    /// Searches that ran to the end (an exact answer) and all searches.
    int exactSearches() const { return exactSearches_; }
    int searches() const { return searches_; }

  private:
    /// Searches from the run's state; the line to play (clearing or the furthest) and whether it clears.
    bool plan(const YangRun& run, std::vector<YangRunMove>& line);
    bool play(YangRun& run, const YangRunMove& move);
    /// One pick by the move order alone, for boards too large to search.
    bool greedyPick(YangRun& run);
    bool finished(const YangRun& run, int level) const;

    bool useProps_;
    engine::Random& random_;
    YangSolverBudget budget_;
    long nodes_ = 0;
    int exactSearches_ = 0;
    int searches_ = 0;
};

/// Share of seeded deals of one formation that the solver clears, in [0, 1].
double rateFormation(const Formation& formation, int pictureCount, const std::vector<int>& quotas, int deals,
                     std::uint64_t seed, bool useProps, YangSolverBudget budget = {});
