/*
 * Looks for a sequence of picks that clears a level. solve resets the shared search state, then
 * explore recurses through the moves that orderedMoves ranks, with line_ holding the path from the
 * start to the current position and result_.line a copy of the path that got furthest. If explore
 * fails, playOn replays that copy and extends it greedily, so even a search cut short returns a
 * line played until it is stuck or clears.
 */
#include "minigame/solver/YangSearch.h"

#include <algorithm>

#include "engine/platform/Random.h"

namespace {

// Must stay a power of two, because shapes are masked with kShapeSlots - 1 to get an index. Shapes
// 3 and 67 would share slot 3, which shifts a score but not the legality of a move.
constexpr int kShapeSlots = 64;

struct Scored {
    double score;
    YangMove move;
};

}  // namespace

YangSearch::Result YangSearch::solve(const YangPosition& start, long budget) {
    explored_.clear();
    line_.clear();
    result_ = Result{};
    bestProgress_ = -1;
    budget_ = budget;
    outOfBudget_ = false;
    if (explore(start)) {
        result_.outcome = Outcome::Cleared;
        result_.line = line_;
        return result_;
    }
    result_.outcome = outOfBudget_ ? Outcome::OutOfBudget : Outcome::Lost;
    // Proven lost, this only walks the furthest line on until it is stuck.
    if (playOn(start)) result_.outcome = Outcome::Cleared;
    return result_;
}

bool YangSearch::playOn(const YangPosition& start) {
    YangPosition p = start;
    for (const YangMove& move : result_.line) p.apply(move, layout_);
    while (!p.cleared()) {
        bool moved = false;
        for (const YangMove& move : orderedMoves(p)) {
            YangPosition next = p;
            // apply works on a copy, so a refused move leaves p as it was and the next candidate
            // starts clean.
            if (!next.apply(move, layout_)) continue;
            p = next;
            result_.line.push_back(move);
            moved = true;
            break;
        }
        if (!moved) return false;
    }
    return true;
}

// With 60 cards, 51 still on the board, 2 in the tray and 1 set aside, this gives 60 - 51 - 2 - 1
// = 6. Picking a card without completing a triple gains nothing.
int YangSearch::progress(const YangPosition& p) const {
    int left = 0;
    for (std::uint64_t w : p.board.words) left += __builtin_popcountll(w);
    return layout_.size() - left - p.traySize - p.outSizes[0] - p.outSizes[1] - p.outSizes[2];
}

bool YangSearch::explore(const YangPosition& position) {
    if (position.cleared()) return true;
    if (result_.nodes >= budget_) {
        outOfBudget_ = true;
        return false;
    }
    ++result_.nodes;
    // A position seen before cannot lead to a clear: had it done so, the search would have ended
    // there.
    if (!explored_.insert(position.key()).second) return false;
    for (const YangMove& move : orderedMoves(position)) {
        YangPosition next = position;
        if (!next.apply(move, layout_)) continue;
        line_.push_back(move);
        const int reached = progress(next);
        if (reached > bestProgress_) {
            bestProgress_ = reached;
            result_.line = line_;
        }
        // On success line_ is left unpopped all the way up, so solve can copy the whole clearing
        // line.
        if (explore(next)) return true;
        line_.pop_back();
        if (outOfBudget_) return false;
    }
    return false;
}

std::vector<YangMove> YangSearch::orderedMoves(const YangPosition& p) {
    std::vector<int> freeCards;
    std::array<int, kShapeSlots> available{};
    for (int i = 0; i < layout_.size(); ++i)
        if (p.board.test(i) && layout_.isFree(i, p.board)) {
            freeCards.push_back(i);
            ++available[static_cast<std::size_t>(layout_.shape(i) & (kShapeSlots - 1))];
        }
    for (int s = 0; s < 3; ++s)
        if (p.outSizes[static_cast<std::size_t>(s)] > 0)
            ++available[static_cast<std::size_t>(p.outSeatTop(s) & (kShapeSlots - 1))];

    const int room = p.seatNum - p.traySize;
    std::vector<Scored> scored;
    scored.reserve(freeCards.size() + 4);
    auto consider = [&](std::int32_t shape, int freed, int depth, YangMove move) {
        const int inTray = p.countInTray(shape);
        double score;
        if (inTray == 2) {
            score = 1000.0;
        } else if (room <= 1) {
            if (!p.reviveLeft) return;  // it would fill the tray without a triple: lost
            score = -500.0;
        } else {
            score = 40.0 * inTray + 6.0 * freed + 2.0 * depth;
            // The count in available includes the card being scored. One in the tray, two freed
            // and three covered give 40 + 12 + 6 = 58, and 118 if two such cards can be picked.
            if (inTray + available[static_cast<std::size_t>(shape & (kShapeSlots - 1))] >= 3) score += 60.0;
            if (room == 2 && inTray == 0) score -= 200.0;  // leaves no seat for a second of its kind
        }
        scored.push_back({score + 0.5 * random_.next01(), move});
    };
    for (int i : freeCards) {
        int freed = 0;
        int depth = 0;
        for (int k : layout_.covers(i)) {
            if (!p.board.test(k)) continue;
            ++depth;
            YangCardMask others = layout_.coveredBy(k);
            others.reset(i);
            if (!others.intersects(p.board)) ++freed;
        }
        consider(layout_.shape(i), freed, depth, {YangMove::Kind::Board, i});
    }
    for (int s = 0; s < 3; ++s)
        if (p.outSizes[static_cast<std::size_t>(s)] > 0)
            consider(p.outSeatTop(s), 0, 0, {YangMove::Kind::OutSeat, s});
    // With little room this ranks below completing a triple (1000) but above a pick that fills the
    // tray (-500); with more room it comes last.
    if (p.moveOutLeft && p.traySize > 0)
        scored.push_back({room <= 2 ? 100.0 : -300.0, {YangMove::Kind::MoveOut, 0}});

    std::sort(scored.begin(), scored.end(),
              [](const Scored& a, const Scored& b) { return a.score > b.score; });
    std::vector<YangMove> moves;
    moves.reserve(scored.size());
    for (const Scored& s : scored) moves.push_back(s.move);
    return moves;
}
