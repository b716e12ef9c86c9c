/*
 * Plays one level by turning the run's state into a search position, following the line the search
 * returns move by move, and searching again from wherever that line ended. Boards the search
 * layout cannot hold are first played down by single scored picks until they fit. The search names
 * board cards by layout index and the run by card id, so moves are translated in between. In
 * rateFormation() the deals, the search and the greedy picks all draw from one random source, so
 * the order of calls affects every later deal.
 */
#include "minigame/YangSolver.h"

#include <limits>

#include "engine/platform/Random.h"
#include "minigame/YangRun.h"
#include "minigame/solver/YangSearch.h"

namespace {

int countShape(const YangCardList& cards, std::int32_t shape, bool freeOnly) {
    int n = 0;
    for (const YangCard& card : cards)
        if (card.shape == shape && (!freeOnly || card.onTop)) ++n;
    return n;
}

// A layout index means something only for the layout that was searched, while a card id stays
// valid as the run changes. Seat numbers need no translation.
YangRunMove toRunMove(const YangMove& move, const YangBoardLayout& layout) {
    if (move.kind == YangMove::Kind::Board) return {move.kind, layout.id(move.index)};
    return {move.kind, move.index};
}

}  // namespace

// Clearing level 1 deals level 2 at once, so a changed level number is the sign of success there;
// on the last level gameSuccess() is.
bool YangSolver::finished(const YangRun& run, int level) const {
    return run.level() != level || run.gameSuccess();
}

bool YangSolver::plan(const YangRun& run, std::vector<YangRunMove>& line) {
    line.clear();
    const YangBoardLayout layout(run.cardList());
    // With the default budget a board of 45 cards gets 400000 nodes and one of 46 only 1500.
    const bool exact = layout.size() <= budget_.exactCardLimit;
    YangSearch search(layout, random_);
    const YangSearch::Result result = search.solve(YangPosition::of(run, layout, useProps_),
                                                   exact ? budget_.exactNodes : budget_.heuristicNodes);
    nodes_ += result.nodes;
    ++searches_;
    if (result.outcome != YangSearch::Outcome::OutOfBudget) ++exactSearches_;
    // The line is filled even when it does not clear, so callers can still play the furthest one.
    for (const YangMove& move : result.line) line.push_back(toRunMove(move, layout));
    return result.outcome == YangSearch::Outcome::Cleared;
}

bool YangSolver::play(YangRun& run, const YangRunMove& move) {
    switch (move.kind) {
        case YangMove::Kind::Board:
            return run.pickCard(move.cardIdOrSeat) != YangPickResult::Ignored;
        case YangMove::Kind::OutSeat:
            return run.pickOutSeat(move.cardIdOrSeat) != YangPickResult::Ignored;
        case YangMove::Kind::MoveOut:
            return run.useMoveOut();
    }
    return false;
}

bool YangSolver::playLevel(YangRun& run) {
    const int level = run.level();
    if (useProps_)
        for (YangProp prop : {YangProp::AddSeat, YangProp::MoveOut, YangProp::Back, YangProp::Reset})
            run.unlockProp(prop);
    std::vector<YangRunMove> line;
    while (!finished(run, level)) {
        if (run.gameFailed()) {
            if (!useProps_ || !run.revive()) return false;
            // The loop cannot cycle here: a run grants one revive, so a second failure returns
            // false above.
            continue;
        }
        if (!YangBoardLayout::fits(run.cardList())) {
            if (!greedyPick(run)) return false;
            continue;
        }
        plan(run, line);
        for (const YangRunMove& move : line) {
            if (!play(run, move)) return false;  // the rules and the search disagree: give up
            // The line may run on past a failure that the search expected to revive, so the revive
            // has to come before its next move.
            if (run.gameFailed() && useProps_) run.revive();
        }
        if (finished(run, level) || run.gameFailed()) continue;
        // Stuck at the end of the line: shuffle the board once if allowed, else every pick loses.
        if (useProps_ && run.useReset()) continue;
        // Forces progress when the line was empty; searching the unchanged state again could loop
        // forever.
        if (!greedyPick(run)) return false;
    }
    return true;
}

// Runs a whole search per call and gives only its first move. If the line is empty, it falls back
// to the first free board card, then to the first filled out-seat.
std::optional<YangRunMove> YangSolver::nextMove(const YangRun& run) {
    if (run.inputBlocked() || run.boardCleared() || !YangBoardLayout::fits(run.cardList()))
        return std::nullopt;
    std::vector<YangRunMove> line;
    plan(run, line);
    if (!line.empty()) return line.front();
    for (const YangCard& card : run.cardList())
        if (card.onTop) return YangRunMove{YangMove::Kind::Board, card.id};
    for (int s = 0; s < YangTray::outSeatCount; ++s)
        if (!run.outSeat(s).empty()) return YangRunMove{YangMove::Kind::OutSeat, s};
    return std::nullopt;
}

bool YangSolver::greedyPick(YangRun& run) {
    const YangCardList& board = run.cardList();
    const YangCardList& tray = run.tray().cards();
    const int room = run.tray().seatNum() - static_cast<int>(tray.size());
    double bestScore = -std::numeric_limits<double>::infinity();
    YangRunMove best{YangMove::Kind::Board, -1};
    auto consider = [&](std::int32_t shape, YangRunMove move) {
        const int inTray = countShape(tray, shape, false);
        // Completing a triple scores 1000, and any other pick into the last seat -1000. One match
        // in the tray with two more free on the board gives 40 + 60 = 100; the random part varies
        // the choice between equal scores.
        double score = inTray == 2 ? 1000.0 : room <= 1 ? -1000.0 : 40.0 * inTray;
        if (inTray < 2 && inTray + countShape(board, shape, true) >= 3) score += 60.0;
        score += random_.next01();
        if (score > bestScore) {
            bestScore = score;
            best = move;
        }
    };
    for (const YangCard& card : board)
        if (card.onTop) consider(card.shape, {YangMove::Kind::Board, card.id});
    for (int s = 0; s < YangTray::outSeatCount; ++s)
        if (!run.outSeat(s).empty()) consider(run.outSeat(s).back().shape, {YangMove::Kind::OutSeat, s});
    // The id is still -1 when no card was free and the out-seats were empty.
    return best.cardIdOrSeat >= 0 && play(run, best);
}

double rateFormation(const Formation& formation, int pictureCount, const std::vector<int>& quotas, int deals,
                     std::uint64_t seed, bool useProps, YangSolverBudget budget) {
    if (deals <= 0) return 0.0;
    YanConfig config;
    // A run needs a formation for both levels, but playLevel() stops once level 1 is cleared, so
    // only that one is rated.
    config.levelFormations1 = {formation};
    config.levelFormations2 = {formation};
    engine::Random random(seed);
    int cleared = 0;
    for (int deal = 0; deal < deals; ++deal) {
        YangRun run(config, pictureCount, quotas, random);
        if (!run.restart()) return 0.0;
        YangSolver solver(useProps, random, budget);
        if (solver.playLevel(run)) ++cleared;
    }
    return static_cast<double>(cleared) / deals;
}
