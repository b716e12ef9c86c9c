#pragma once

#include <unordered_set>
#include <vector>

#include "minigame/solver/YangPosition.h"

namespace engine {
class Random;
}

/// Depth-first search for a way to clear a level, trying the most promising moves first and
/// remembering every position already explored, so that a position reached by two orders of
/// picks is looked at once. With a budget large enough to finish, the answer is exact: a clearing
/// line, or the proof that none exists. Cut short, it plays on from the line that got furthest by
/// the move order alone, without looking back.
class YangSearch {
  public:
    enum class Outcome { Cleared, Lost, OutOfBudget };
    struct Result {
        Outcome outcome = Outcome::Lost;
        std::vector<YangMove> line;  // the clearing line, or the one that got furthest (ending stuck)
        long nodes = 0;              // positions explored
    };

    YangSearch(const YangBoardLayout& layout, engine::Random& random) : layout_(layout), random_(random) {}

    Result solve(const YangPosition& start, long budget);

    /// The legal moves that do not lose at once, most promising first (ties broken at random).
    std::vector<YangMove> orderedMoves(const YangPosition& position);

  private:
    bool explore(const YangPosition& position);
    /// Extends the furthest line by the best move each time; true when that clears the level.
    bool playOn(const YangPosition& start);
    /// Cards gone from the board minus the cards waiting in the tray and the out-seats.
    int progress(const YangPosition& position) const;

    const YangBoardLayout& layout_;
    engine::Random& random_;
    std::unordered_set<YangPosition::Key, YangPositionKeyHash> explored_;
    std::vector<YangMove> line_;
    Result result_;
    int bestProgress_ = -1;
    long budget_ = 0;
    bool outOfBudget_ = false;
};
