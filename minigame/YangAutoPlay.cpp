/*
 * Plays the mini-game by choosing one tap at a time for a given goal. Each call to next reads the
 * screen afresh and keeps nothing between calls: it answers an open panel first, then waits while
 * cards are moving, and only then picks a card or a prop. A returned step holds a point to tap,
 * reports the end with or without an error, or is empty when there is nothing to do yet. Picks are
 * scored over the free board cards and the out-seat tops, greedily to win or the other way round
 * to lose.
 */
#include "minigame/YangAutoPlay.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "boost/AdService.h"
#include "engine/core/Node.h"
#include "engine/input/PointerInput.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"

namespace YangAutoPlay {

namespace {

engine::Node* openPanel(const Pre_YangGame& game, const char* name) {
    engine::Node* layer = game.panelLayer.get();
    if (!layer) return nullptr;
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
        engine::Node* child = layer->child(i);
        // Looks for the node name that Pre_YangGame::openPanel gives a panel. One that is hidden
        // or already being destroyed is passed over, so it is not answered a second time.
        if (child->name() == name && child->activeInHierarchy() && !child->isDestroying()) return child;
    }
    return nullptr;
}

Step tapNode(engine::Node* node) {
    Step step;
    // A null or inactive node gives an empty step, so callers can pass the result of find straight
    // in.
    if (node && node->activeInHierarchy()) step.tap = engine::PointerInput::centreOf(*node);
    return step;
}

Step finished(std::string error = {}) {
    Step step;
    step.done = true;
    step.error = std::move(error);
    return step;
}

// Picks are scored from the settled tray and board. Cards in flight, a pending dispose or a swirl
// would make the counts and tap points out of date by the time the tap lands.
bool busy(const Pre_YangGame& game, const Com_CardSeatRoot& tray) {
    if (tray.flyingToOutSeats() > 0 || tray.hasDispose()) return true;
    for (const Pre_YangGameCard* card : tray.cards())
        if (card->moving()) return true;
    for (const Pre_YangGameCard* card : game.boardCards())
        if (card->moving() || card->swirling()) return true;
    return false;
}

/// A free card the tap can reach: a board card (by its id) or an out-seat's top.
struct Candidate {
    const Pre_YangGameCard* card = nullptr;
    int outSeat = 0;  // 1 to 3, or 0 for the board
    double score = 0;
};

std::vector<Candidate> candidates(const Pre_YangGame& game) {
    std::vector<Candidate> out;
    for (const Pre_YangGameCard* card : game.boardCards())
        if (card->onTop) out.push_back({card, 0, 0});
    for (int seat = 1; seat <= 3; ++seat)
        if (const Pre_YangGameCard* top = game.outSeatTop(seat)) out.push_back({top, seat, 0});
    return out;
}

int inTray(const Com_CardSeatRoot& tray, int shape) {
    int n = 0;
    for (const Pre_YangGameCard* card : tray.cards())
        if (card->shape == shape) ++n;
    return n;
}

/// Covered cards whose only cover is this board card.
int uncoveredBy(const std::vector<Pre_YangGameCard*>& board, const Pre_YangGameCard& picked) {
    int freed = 0;
    for (const Pre_YangGameCard* card : board) {
        // Only a card on a strictly higher layer covers another. If a card on layer 0 lies under
        // one on layer 1 and one on layer 2, picking either does not free it, so neither gets
        // credit.
        if (card == &picked || card->onTop || picked.layer <= card->layer || !card->isCardCover(picked))
            continue;
        bool otherCover = false;
        for (const Pre_YangGameCard* other : board)
            otherCover = otherCover || (other != &picked && other != card && other->layer > card->layer &&
                                        card->isCardCover(*other));
        if (!otherCover) ++freed;
    }
    return freed;
}

/// The greedy rule: finish a triple when possible, never fill the tray without one, else prefer
/// pictures that can be finished from what lies free and cards that uncover the most.
std::optional<Candidate> greedy(const Pre_YangGame& game, const Com_CardSeatRoot& tray) {
    const std::vector<Candidate> free = candidates(game);
    const std::vector<Pre_YangGameCard*> board = game.boardCards();
    // Seats still empty in the tray, read from seatNum on each call because its size can grow
    // through the add-seat prop.
    const int room = tray.seatNum - static_cast<int>(tray.cards().size());
    std::optional<Candidate> best;
    for (Candidate c : free) {
        const int held = inTray(tray, c.card->shape);
        // Two are already in the tray, so this pick completes the triple, even when only one seat
        // is left.
        if (held >= 2) {
            c.score = 1000;
        } else {
            // Taking the last seat without a triple would fill the tray. If no candidate gets past
            // this, the result is empty.
            if (room <= 1) continue;
            int available = 0;
            // The count includes the candidate itself, so one held and two free make three.
            for (const Candidate& other : free)
                if (other.card->shape == c.card->shape) ++available;
            // With one held, two of that picture free and two cards uncovered, the score is 40 +
            // 12 + 60 = 112. An out-seat card gets no credit for uncovering.
            c.score = 40.0 * held + 6.0 * (c.outSeat ? 0 : uncoveredBy(board, *c.card));
            if (held + available >= 3) c.score += 60;
            // Starting a new picture here would leave a single seat. This penalty is the only way
            // to a score below 0, which next reads as being stuck.
            if (room == 2 && held == 0) c.score -= 200;
        }
        // The strict comparison keeps the earlier candidate on a tie, so board cards win over
        // out-seat tops.
        if (!best || c.score > best->score) best = c;
    }
    return best;
}

/// Picks that never finish a triple: pictures not in the tray first.
std::optional<Candidate> spoiling(const Pre_YangGame& game, const Com_CardSeatRoot& tray) {
    std::optional<Candidate> best;
    for (Candidate c : candidates(game)) {
        // A picture not in the tray scores 0, one held once -1 and a held pair -2, so a pick that
        // would complete a triple comes last.
        c.score = -inTray(tray, c.card->shape);
        if (!best || c.score > best->score) best = c;
    }
    return best;
}

Step tapCandidate(const Pre_YangGame& game, const Candidate& c) {
    if (c.outSeat) return tapNode(game.outSeat(c.outSeat));
    engine::Node* layer = game.cardLayer.get();
    if (!layer) return finished("the board has no card layer");
    // A cell of the card that no earlier free card of the board also covers.
    for (std::int32_t dy = 0; dy < 8; ++dy)
        for (std::int32_t dx = 0; dx < 8; ++dx) {
            const std::int32_t x = c.card->ix + dx, y = c.card->iy + dy;
            // getCardByIxIy returns the first free card holding the cell, so where free blocks
            // overlap, only some cells lead to this card.
            if (game.getCardByIxIy(x, y) != c.card) continue;
            Step step;
            // Aims at the middle of the cell, with y negated because rows run downward from the
            // layer's top-left origin. With unit 15, cell (10, 4) gives (157.5, -67.5) before the
            // change to world coordinates.
            step.tap = layer->localToWorld().apply(
                {game.unit * (static_cast<float>(x) + 0.5f), -game.unit * (static_cast<float>(y) + 0.5f)});
            return step;
        }
    return finished("card " + std::to_string(c.card->id) + " cannot be reached by a tap");
}

bool advertReady() {
    return AdService::getAd().isLoaded();
}

/// With props: take the extra seat at once, and move cards out or shuffle when the tray runs short.
std::optional<Step> useProp(const Pre_YangGame& game, const Com_CardSeatRoot& tray, bool stuck) {
    auto shown = [](const std::vector<engine::WeakRef<engine::Node>>& list, std::size_t i) -> engine::Node* {
        engine::Node* n = i < list.size() ? list[i].get() : nullptr;
        return n && n->activeInHierarchy() ? n : nullptr;
    };
    // Comes before the stuck test, so the extra seat is taken as soon as its button shows and an
    // advert is loaded.
    if (engine::Node* addSeat = shown(game.adBtns, 0); addSeat && advertReady()) return tapNode(addSeat);
    if (!stuck) return std::nullopt;
    if (engine::Node* moveOut = shown(game.propBtns, 0); moveOut && !tray.empty()) return tapNode(moveOut);
    if (engine::Node* reset = shown(game.propBtns, 2)) return tapNode(reset);
    // adBtns and propBtns are numbered differently: here 1 is move out and 3 is shuffle, while in
    // propBtns they are 0 and 2. Undo is not used.
    for (std::size_t unlock : {std::size_t{1}, std::size_t{3}})
        if (engine::Node* ad = shown(game.adBtns, unlock); ad && advertReady()) return tapNode(ad);
    return std::nullopt;
}

}  // namespace

Step next(const Pre_YangGame& game, Goal goal, int startLevel) {
    // Answering no keeps the run going. Panels are handled before the state checks further down,
    // which could otherwise return an empty step and leave the panel open.
    if (engine::Node* question = openPanel(game, "Pre_YangExit"))
        return tapNode(question->find("content/btnNo"));
    if (openPanel(game, "Panel_CongratulationGet"))
        return goal == Goal::Fail ? finished("the run was passed instead of failing") : finished();
    if (engine::Node* revive = openPanel(game, "Panel_Revive")) {
        if (goal == Goal::Fail) return finished();
        if (goal == Goal::ClearLevel)
            return finished("the tray filled up on level " + std::to_string(game.level));
        // Without a loaded advert the step is empty, so the panel stays open and the next call
        // tries again.
        return advertReady() ? tapNode(revive->find("root/btnGet")) : Step{};
    }
    if (engine::Node* fail = openPanel(game, "Panel_Fail")) {
        if (goal == Goal::Fail) return finished();
        if (goal == Goal::ClearLevel)
            return finished("the run failed on level " + std::to_string(game.level));
        return tapNode(fail->find("root/btnAgain"));
    }
    // Any change of level counts as cleared, so startLevel must be the level at which the caller
    // began.
    if (goal == Goal::ClearLevel && game.level != startLevel) return finished();
    const Com_CardSeatRoot* tray = game.seatRoot();
    if (!tray) return finished("the screen has no tray");
    if (game.gameFailed || game.gameSuccess || busy(game, *tray)) return {};
    if (candidates(game).empty()) return {};  // nothing free to take: the next formation is on its way

    if (goal == Goal::Fail) {
        std::optional<Candidate> pick = spoiling(game, *tray);
        return pick ? tapCandidate(game, *pick) : Step{};
    }
    std::optional<Candidate> pick = greedy(game, *tray);
    // Props are used on level 2 alone, and only when passing is the goal. An empty result from
    // useProp falls through to the card picks, even when the best score is negative.
    if (goal == Goal::Pass && game.level == 2)
        if (std::optional<Step> prop = useProp(game, *tray, !pick || pick->score < 0)) return *prop;
    if (!pick) {
        // Every pick fills the tray: take any free card and lose.
        const std::vector<Candidate> free = candidates(game);
        if (free.empty()) return {};
        // The goal here is to clear or pass, yet losing on purpose brings up a panel, which the
        // next calls can answer; an empty step would leave the run standing still.
        return tapCandidate(game, free.front());
    }
    return tapCandidate(game, *pick);
}

}  // namespace YangAutoPlay
