/*
 * Models a level as a small value that a search can copy, change and compare. `YangBoardLayout`
 * works out once which card covers which, `YangPosition::of` takes a snapshot of a run, `apply`
 * plays a move on it through `pick` and `moveOut`, and `key` packs the result for lookup. Masks
 * and board moves use positions in the layout's list, not card ids, so a position has meaning only
 * with the layout it was made from.
 */
#include "minigame/solver/YangPosition.h"

#include <algorithm>

#include "minigame/YangRun.h"

YangBoardLayout::YangBoardLayout(const YangCardList& board) {
    // A mask has no bit for cards past the 256th, so they are left out; `fits` tells beforehand
    // whether that would happen.
    const std::size_t n = std::min<std::size_t>(board.size(), YangCardMask::capacity);
    ids_.reserve(n);
    shapes_.reserve(n);
    coveredBy_.resize(n);
    covers_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        ids_.push_back(board[i].id);
        shapes_.push_back(board[i].shape);
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (board[j].layer > board[i].layer && board[i].isCardCover(board[j])) {
                // Each pair is stored both ways: the mask of i answers `isFree`, and the list of j
                // names the cards that taking j may free.
                coveredBy_[i].set(static_cast<int>(j));
                covers_[j].push_back(static_cast<int>(i));
            }
}

YangPosition YangPosition::of(const YangRun& run, const YangBoardLayout& layout, bool mayRevive) {
    YangPosition p;
    // Every card of the layout is marked as still lying, so the layout has to be built from the
    // run's board as it stands now.
    for (int i = 0; i < layout.size(); ++i) p.board.set(i);
    for (const YangCard& card : run.tray().cards())
        if (p.traySize < maxTray)
            p.tray[static_cast<std::size_t>(p.traySize++)] = static_cast<std::int8_t>(card.shape);
    for (std::size_t s = 0; s < 3; ++s)
        for (const YangCard& card : run.outSeat(static_cast<int>(s)))
            if (p.outSizes[s] < maxStack)
                p.outSeats[s][static_cast<std::size_t>(p.outSizes[s]++)] =
                    static_cast<std::int8_t>(card.shape);
    p.seatNum = static_cast<std::int8_t>(run.tray().seatNum());
    p.moveOutLeft = run.propStage(YangProp::MoveOut) == YangPropStage::Ready;
    p.reviveLeft = mayRevive && !run.hasRevived();
    return p;
}

int YangPosition::countInTray(std::int32_t shape) const {
    int n = 0;
    for (int i = 0; i < traySize; ++i)
        if (tray[static_cast<std::size_t>(i)] == shape) ++n;
    return n;
}

// Inserts the card, then clears a triple, and only then tests for a full tray, so a card that
// completes a triple in the last seat does not lose. With seven seats, a tray of six holding two
// of the picture grows to seven and drops to four.
bool YangPosition::pick(std::int32_t shape) {
    // A picture's cards lie side by side: the new card goes after the first run of its picture.
    int place = traySize;
    int run = 0;
    for (int i = 0; i < traySize; ++i) {
        if (tray[static_cast<std::size_t>(i)] != shape) continue;
        int end = i;
        while (end < traySize && tray[static_cast<std::size_t>(end)] == shape) ++end;
        place = end;
        run = end - i;
        break;
    }
    if (traySize >= maxTray) return false;
    for (int i = traySize; i > place; --i)
        tray[static_cast<std::size_t>(i)] = tray[static_cast<std::size_t>(i - 1)];
    tray[static_cast<std::size_t>(place)] = static_cast<std::int8_t>(shape);
    ++traySize;
    // Two were there already, so the triple starts at `place - 2`. Picking A into A A B gives A A
    // A B, and closing the gap leaves B.
    if (run == 2) {
        for (int i = place - 2; i + 3 < traySize; ++i)
            tray[static_cast<std::size_t>(i)] = tray[static_cast<std::size_t>(i + 3)];
        traySize = static_cast<std::int8_t>(traySize - 3);
        return true;
    }
    if (traySize < seatNum) return true;
    if (!reviveLeft) return false;
    reviveLeft = false;
    moveOut();
    return true;
}

// Tray card k goes on top of stack k, so a tray of two reaches only the first two stacks. From 1 2
// 3 4 the tray keeps 4.
void YangPosition::moveOut() {
    const int count = std::min<int>(traySize, 3);
    for (int k = 0; k < count; ++k) {
        auto& size = outSizes[static_cast<std::size_t>(k)];
        if (size < maxStack)
            outSeats[static_cast<std::size_t>(k)][static_cast<std::size_t>(size++)] =
                tray[static_cast<std::size_t>(k)];
    }
    for (int i = count; i < traySize; ++i)
        tray[static_cast<std::size_t>(i - count)] = tray[static_cast<std::size_t>(i)];
    traySize = static_cast<std::int8_t>(traySize - count);
}

// A false result can leave the position changed: when the pick loses, the card has already left
// the board or its stack. A caller that still needs the old state has to try the move on a copy.
bool YangPosition::apply(const YangMove& move, const YangBoardLayout& layout) {
    switch (move.kind) {
        case YangMove::Kind::Board:
            if (!board.test(move.index) || !layout.isFree(move.index, board)) return false;
            board.reset(move.index);
            return pick(layout.shape(move.index));
        case YangMove::Kind::OutSeat: {
            auto& size = outSizes[static_cast<std::size_t>(move.index)];
            if (size == 0) return false;
            // Read before the size drops, because `outSeatTop` looks at `size - 1`.
            const std::int32_t shape = outSeatTop(move.index);
            --size;
            return pick(shape);
        }
        case YangMove::Kind::MoveOut:
            if (!moveOutLeft || traySize == 0) return false;
            moveOutLeft = false;
            moveOut();
            return true;
    }
    return false;
}

YangPosition::Key YangPosition::key() const {
    Key k;
    k.board = board;
    // Once nothing can move cards out again, the tray's order no longer matters.
    std::array<std::int8_t, maxTray> shown = tray;
    // While cards can still move out, it matters which three are leftmost, so the order stays in
    // the key. Afterwards 5 5 2 and 2 5 5 share one key.
    if (!moveOutLeft && !reviveLeft) std::sort(shown.begin(), shown.begin() + traySize);
    for (int i = 0; i < traySize; ++i)
        k.tray = (k.tray << 6) | static_cast<std::uint64_t>(shown[static_cast<std::size_t>(i)] & 63);
    // Eight pictures of 6 bits and a 4-bit size take 52 of the 64 bits. Only pictures 0 to 63 stay
    // distinct in 6 bits, and the size tells a picture 0 from an unused seat.
    k.tray = (k.tray << 4) | static_cast<std::uint64_t>(traySize);
    for (std::size_t s = 0; s < 3; ++s) {
        for (int i = 0; i < outSizes[s]; ++i)
            k.rest =
                (k.rest << 6) | static_cast<std::uint64_t>(outSeats[s][static_cast<std::size_t>(i)] & 63);
        k.rest = (k.rest << 3) | static_cast<std::uint64_t>(outSizes[s]);
    }
    // The stacks take at most 3 * (2 * 6 + 3) = 45 bits, and seats and flags bring that to 51.
    // Wider fields or deeper stacks must still fit in 64, or the first ones are shifted out.
    k.rest = (k.rest << 4) | static_cast<std::uint64_t>(seatNum);
    k.rest = (k.rest << 2) | (moveOutLeft ? 2U : 0U) | (reviveLeft ? 1U : 0U);
    return k;
}
