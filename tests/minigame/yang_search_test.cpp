/*
 * Tests the solver for the card game together with the compact copy of the rules it searches on.
 * `YangBoardLayout` fixes which cards cover which, `YangPosition` holds what is still on the
 * board, in the tray and on the out-seats, and `YangSearch` looks for a line of moves that clears
 * it. Results are checked by replaying the line, by trying all moves on small boards and by
 * playing the same moves on a real `YangRun`. A position refers to cards by layout index, so it
 * only makes sense with the layout it was started from.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Random.h"
#include "minigame/YangRun.h"
#include "minigame/solver/YangPosition.h"
#include "minigame/solver/YangSearch.h"

namespace {

// Sixteen entries, matching the 16 passed beside it to `YangRun`.
const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};

// A single pile on one spot with the given pictures, bottom first: only its top is free.
YangCardList pile(const std::vector<std::int32_t>& shapesBottomFirst, std::int32_t ix = 24) {
    YangCardList cards;
    for (std::size_t i = 0; i < shapesBottomFirst.size(); ++i) {
        YangCard card;
        // Adding a hundred per column keeps ids apart when two piles are joined: the pile at 0
        // counts from 0, the one at 40 from 4000.
        card.id = static_cast<int>(i) + ix * 100;
        card.ix = ix;
        card.iy = 32;
        // The index serves as the layer, so each card lies on the one before it and the last
        // picture in the list is the free one.
        card.layer = static_cast<std::int32_t>(i);
        card.shape = shapesBottomFirst[i];
        cards.push_back(card);
    }
    return cards;
}

YangPosition fullBoard(const YangBoardLayout& layout, std::int8_t seatNum = 7) {
    YangPosition p;
    // Puts every card on the board and leaves the tray and out-seats empty. Move-out and revive
    // stay off unless the caller turns them on.
    for (int i = 0; i < layout.size(); ++i) p.board.set(i);
    p.seatNum = seatNum;
    return p;
}

TEST(YangSearchTest, PilesAreSolvedOrProvenLostExactly) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> left, right;  // two piles side by side, bottom first
        std::int8_t seatNum;
        bool moveOut, revive;
        YangSearch::Outcome outcome;
    };
    using O = YangSearch::Outcome;
    // From the top: a pair and five singles fill seven seats before the pair's third card comes.
    std::vector<std::int32_t> crowded = {0, 0, 1, 2, 3, 4, 5, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    // The list is written in the order of play, top first, whereas `pile` expects the bottom card
    // first.
    std::reverse(crowded.begin(), crowded.end());
    // The first seven cards are 0 0 1 2 3 4 5, which fills seven seats just before the third 0.
    // With eight seats that 0 completes the triple, and the pairs that follow each finish another
    // one. Moving three cards out, by prop or by revive, makes the same room.
    const Case cases[] = {
        {"the tray fills first", crowded, {}, 7, false, false, O::Lost},
        {"an eighth seat waits for the triple", crowded, {}, 8, false, false, O::Cleared},
        {"the revive moves three out", crowded, {}, 7, false, true, O::Cleared},
        {"moving three out in time", crowded, {}, 7, true, false, O::Cleared},
    };
    for (const Case& c : cases) {
        YangCardList board = pile(c.left, 0);
        const YangCardList right = pile(c.right, 40);
        board.insert(board.end(), right.begin(), right.end());
        const YangBoardLayout layout(board);
        YangPosition start = fullBoard(layout, c.seatNum);
        start.moveOutLeft = c.moveOut;
        start.reviveLeft = c.revive;
        engine::Random random(3);
        YangSearch search(layout, random);
        const YangSearch::Result result = search.solve(start, 1'000'000);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        if (c.outcome != O::Cleared) continue;
        // Replays the line from the start position. `apply` returns false for an illegal or losing
        // move, so a wrong line stops at the move that breaks it.
        YangPosition p = start;
        for (const YangMove& move : result.line) ASSERT_TRUE(p.apply(move, layout)) << c.name;
        EXPECT_TRUE(p.cleared()) << c.name;
    }
}

// Every line, no memory: the reference the search must agree with on small boards.
bool clearable(const YangPosition& p, const YangBoardLayout& layout) {
    if (p.cleared()) return true;
    std::vector<YangMove> moves;
    // Covered and already taken cards are listed too, since `apply` refuses them. The revive is
    // not listed because `apply` uses it by itself when the tray fills.
    for (int i = 0; i < layout.size(); ++i) moves.push_back({YangMove::Kind::Board, i});
    for (int s = 0; s < 3; ++s) moves.push_back({YangMove::Kind::OutSeat, s});
    moves.push_back({YangMove::Kind::MoveOut, 0});
    for (const YangMove& move : moves) {
        // Tries the move on a copy, so a branch that fails leaves this position unchanged for the
        // next move.
        YangPosition next = p;
        if (next.apply(move, layout) && clearable(next, layout)) return true;
    }
    return false;
}

TEST(YangSearchTest, AgreesWithTryingEveryLineOnSmallBoards) {
    struct Case {
        const char* name;
        std::int8_t seatNum;
        bool moveOut, revive;
    };
    const Case cases[] = {{"bare", 4, false, false},
                          {"three seats", 3, false, false},
                          {"move-out", 3, true, false},
                          {"revive", 3, false, true},
                          {"both", 3, true, true}};
    int cleared = 0, lost = 0;
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random random(seed);
            // Twelve cards of four pictures in two overlapping layers.
            std::vector<std::int32_t> shapes;
            for (int s = 0; s < 4; ++s) shapes.insert(shapes.end(), 3, s);
            // Shuffles from the back. The upper bound of `range` is excluded, so with i at 12 the
            // last card swaps with one of 0 to 11, possibly itself.
            for (std::size_t i = shapes.size(); i > 1; --i)
                std::swap(shapes[i - 1],
                          shapes[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
            YangCardList board;
            for (int i = 0; i < 12; ++i) {
                YangCard card;
                card.id = i;
                card.layer = i / 6;
                // The second layer is shifted by half a card both ways: card 7 lies at 12,4 and
                // covers parts of cards 1 and 2 below it. Card 11 at the end of the row covers
                // only card 5.
                card.ix = (i % 6) * 8 + (i / 6) * 4;
                card.iy = (i / 6) * 4;
                card.shape = shapes[static_cast<std::size_t>(i)];
                board.push_back(card);
            }
            const YangBoardLayout layout(board);
            YangPosition start = fullBoard(layout, c.seatNum);
            start.moveOutLeft = c.moveOut;
            start.reviveLeft = c.revive;
            YangSearch search(layout, random);
            const YangSearch::Result result = search.solve(start, 1'000'000);
            // A search that ran out of budget proves neither answer, so comparing it with the
            // reference would mean nothing.
            ASSERT_NE(result.outcome, YangSearch::Outcome::OutOfBudget);
            const bool reference = clearable(start, layout);
            EXPECT_EQ(result.outcome == YangSearch::Outcome::Cleared, reference)
                << c.name << " seed " << seed;
            (reference ? cleared : lost)++;
        }
    }
    // The boards are tight enough that both answers occur.
    EXPECT_GT(cleared, 20) << lost << " lost";
    EXPECT_GT(lost, 20) << cleared << " cleared";
}

TEST(YangSearchTest, ACutShortSearchPlaysOnAndSaysSo) {
    // Thirty free cards of ten pictures: the first line clears, with any budget.
    YangCardList board;
    for (int i = 0; i < 30; ++i) {
        YangCard card;
        card.id = i;
        card.ix = (i % 6) * 8;
        card.iy = (i / 6) * 8;
        // Cards i, i + 10 and i + 20 share a picture, so each of the ten pictures comes three
        // times.
        card.shape = i % 10;
        board.push_back(card);
    }
    const YangBoardLayout layout(board);
    engine::Random random(1);
    YangSearch search(layout, random);
    const YangSearch::Result result = search.solve(fullBoard(layout), 1);
    EXPECT_EQ(result.outcome, YangSearch::Outcome::Cleared);
    // One node is enough because the first line is played through to the end; its 30 moves are one
    // for each card.
    EXPECT_EQ(result.nodes, 1);
    EXPECT_EQ(result.line.size(), 30u);
}

// The search's copy of the rules must play exactly as the run does: random legal moves on both,
// compared after every move.
TEST(YangSearchTest, PositionsFollowTheRunsRules) {
    struct Case {
        const char* name;
        Formation formation;
        bool props;
    };
    Formation heap;
    heap.shapeNum = 9;
    // Each layer is a 3 by 3 grid shifted by 4 cells, so a card overlaps the one below it in the
    // same grid place.
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 9; ++i)
            heap.cards.push_back({layer, 4 * layer + (i % 3) * 12, 4 * layer + (i / 3) * 12});
    Formation piles;
    piles.shapeNum = 12;
    // Six columns of eight cards. Columns are 9 cells apart and do not touch, while each layer
    // moves down one cell and covers most of the card beneath.
    for (int k = 0; k < 8; ++k)
        for (int x = 0; x < 6; ++x) piles.cards.push_back({k, x * 9, k});
    const Case cases[] = {
        {"heap", heap, false}, {"heap with props", heap, true}, {"piles with props", piles, true}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            engine::Random random(seed);
            YanConfig config;
            config.levelFormations1 = {c.formation};
            config.levelFormations2 = {c.formation};
            YangRun run(config, 16, quotas, random);
            ASSERT_TRUE(run.restart());
            if (c.props) {
                run.unlockProp(YangProp::AddSeat);
                run.unlockProp(YangProp::MoveOut);
            }
            // Built once from the full deal and kept for the whole run, so the indices in `p` go
            // on meaning the same cards.
            const YangBoardLayout layout(run.cardList());
            YangPosition p = YangPosition::of(run, layout, c.props);
            while (run.level() == 1) {
                std::vector<YangMove> legal;
                for (int i = 0; i < layout.size(); ++i)
                    if (p.board.test(i) && layout.isFree(i, p.board))
                        legal.push_back({YangMove::Kind::Board, i});
                for (int s = 0; s < 3; ++s)
                    if (p.outSizes[static_cast<std::size_t>(s)] > 0)
                        legal.push_back({YangMove::Kind::OutSeat, s});
                // Once in about six turns the move-out replaces the whole list, so it gets used at
                // varying moments of the game.
                if (p.moveOutLeft && p.traySize > 0 && random.range(0, 6) == 0)
                    legal = {{YangMove::Kind::MoveOut, 0}};
                if (legal.empty()) break;
                const YangMove move =
                    legal[static_cast<std::size_t>(random.range(0, static_cast<int>(legal.size())))];
                const bool goesOn = p.apply(move, layout);
                switch (move.kind) {
                    case YangMove::Kind::Board:
                        // The run knows cards by id and the position by index, so the move is
                        // translated here.
                        run.pickCard(layout.id(move.index));
                        break;
                    case YangMove::Kind::OutSeat:
                        run.pickOutSeat(move.index);
                        break;
                    case YangMove::Kind::MoveOut:
                        ASSERT_TRUE(run.useMoveOut());
                        break;
                }
                // The position revives inside `apply`, but the run has to be told. This must come
                // before the comparison, or the run would still count as failed while the position
                // plays on.
                if (run.gameFailed() && c.props) run.revive();
                ASSERT_EQ(goesOn, !run.gameFailed()) << c.name << " seed " << seed;
                if (!goesOn || run.level() != 1) break;
                // This layout holds just the remaining cards, so its indices differ from those of
                // `layout`. The boards are therefore compared by the number of cards and not bit
                // by bit.
                const YangPosition fromRun = YangPosition::of(run, YangBoardLayout(run.cardList()), c.props);
                ASSERT_EQ(
                    std::vector<std::int8_t>(p.tray.begin(), p.tray.begin() + p.traySize),
                    std::vector<std::int8_t>(fromRun.tray.begin(), fromRun.tray.begin() + fromRun.traySize))
                    << c.name << " seed " << seed;
                ASSERT_EQ(p.outSizes, fromRun.outSizes) << c.name << " seed " << seed;
                ASSERT_EQ(p.moveOutLeft, fromRun.moveOutLeft);
                ASSERT_EQ(p.reviveLeft, fromRun.reviveLeft);
                int onBoard = 0;
                for (int i = 0; i < layout.size(); ++i) onBoard += p.board.test(i) ? 1 : 0;
                ASSERT_EQ(onBoard, static_cast<int>(run.cardList().size()));
            }
        }
    }
}

TEST(YangSearchTest, PositionsReachedByTwoOrdersShareTheirKey) {
    YangCardList board;
    for (int i = 0; i < 6; ++i) {
        YangCard card;
        card.id = i;
        card.ix = i * 8;
        // Cards 0 and 1 have different pictures, so the two orders leave the trays as 0 1 and 1 0
        // with the same cards gone from the board.
        card.shape = i % 3;
        board.push_back(card);
    }
    const YangBoardLayout layout(board);
    YangPosition a = fullBoard(layout), b = fullBoard(layout);
    ASSERT_TRUE(a.apply({YangMove::Kind::Board, 0}, layout) && a.apply({YangMove::Kind::Board, 1}, layout));
    ASSERT_TRUE(b.apply({YangMove::Kind::Board, 1}, layout) && b.apply({YangMove::Kind::Board, 0}, layout));
    // Without a move-out left, the tray's order cannot matter any more.
    EXPECT_EQ(a.key(), b.key());
    // With a move-out left, the order in the tray decides which cards would leave it, so the two
    // positions must no longer be treated as one.
    a.moveOutLeft = b.moveOutLeft = true;
    EXPECT_NE(a.key(), b.key());
    EXPECT_EQ(YangPositionKeyHash{}(a.key()), YangPositionKeyHash{}(a.key()));
}

}  // namespace
