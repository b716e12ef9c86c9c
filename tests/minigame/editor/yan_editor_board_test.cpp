/*
 * Checks the editor's board without any screen: where a card may lie, which layer it gets, which
 * one a removal takes and how a formation passes through it. A card is a block of 8 by 8 cells on
 * a grid of 56 by 72. Its layer is one above the highest card it overlaps at the moment of
 * placing, and it is on top while no later card overlaps it. Most tests place cards in a given
 * order and compare the whole board, flattened into small comparable records.
 */
#include <gtest/gtest.h>

#include "minigame/editor/YanEditorBoard.h"

namespace {

struct Placed {
    std::int32_t ix, iy, layer;
    bool onTop;
};

std::vector<Placed> placed(const YanEditorBoard& board) {
    std::vector<Placed> out;
    for (const YangCard& c : board.cards()) out.push_back({c.ix, c.iy, c.layer, c.onTop});
    return out;
}

// The vector comparisons in EXPECT_EQ need this operator and find it through the namespace of
// Placed. The printing operator below makes a failed comparison readable.
bool operator==(const Placed& a, const Placed& b) {
    return a.ix == b.ix && a.iy == b.iy && a.layer == b.layer && a.onTop == b.onTop;
}

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "(" << p.ix << "," << p.iy << " layer " << p.layer << (p.onTop ? " top" : " grey") << ")";
}

TEST(YanEditorBoardTest, LayersFollowFromTheOrderOfPlacing) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> clicks;
        std::vector<Placed> expected;  // in the board's order: layer, then iy
    };
    // In the second case the last card spans columns 6 to 13 and so overlaps the card at 0 and the
    // stack at 12. The stack's top is layer 2, so the new card gets 3, not 1. In the sorting case
    // the card at (4, 12) overlaps only the one at row 10, which leaves the card at row 30 on top.
    const Case cases[] = {
        {"two cards on one cell", {{10, 10}, {10, 10}}, {{10, 10, 0, false}, {10, 10, 1, true}}},
        {"over cards of layers 0 and 2",
         {{0, 0}, {12, 0}, {12, 0}, {12, 0}, {6, 0}},
         {{0, 0, 0, false}, {12, 0, 0, false}, {12, 0, 1, false}, {12, 0, 2, false}, {6, 0, 3, true}}},
        {"one cell apart: no overlap", {{0, 0}, {8, 0}}, {{0, 0, 0, true}, {8, 0, 0, true}}},
        {"sharing one corner cell", {{0, 0}, {7, 7}}, {{0, 0, 0, false}, {7, 7, 1, true}}},
        {"sorted by layer, then by row",
         {{0, 30}, {0, 10}, {4, 12}},
         {{0, 10, 0, false}, {0, 30, 0, true}, {4, 12, 1, true}}},
        {"the last cell fits", {{YanGrid::maxIx, YanGrid::maxIy}}, {{48, 64, 0, true}}},
    };
    for (const Case& c : cases) {
        YanEditorBoard board;
        for (auto [gx, gy] : c.clicks) EXPECT_TRUE(board.place(gx, gy)) << c.name;
        EXPECT_EQ(placed(board), c.expected) << c.name;
    }
}

TEST(YanEditorBoardTest, CardsWhoseBlockWouldLeaveTheGridAreNotPlaced) {
    // The largest valid corner is (48, 64), since 48 + 8 = 56 and 64 + 8 = 72. The first two pairs
    // are one cell past it, the next two one cell before the grid's start.
    const std::pair<int, int> outside[] = {{49, 0}, {0, 65}, {-1, 0}, {0, -1}, {200, 300}};
    for (auto [gx, gy] : outside) {
        YanEditorBoard board;
        EXPECT_FALSE(board.place(gx, gy)) << gx << "," << gy;
        EXPECT_TRUE(board.cards().empty());
    }
}

TEST(YanEditorBoardTest, RemovingTakesOnlyTheTopCardAndRenumbersTheRest) {
    YanEditorBoard board;
    board.place(10, 10);  // grey under the next
    board.place(14, 14);  // white, on top
    board.place(40, 50);  // elsewhere
    // The cell (15, 15) lies in both blocks: only the white one goes, the grey one turns white.
    EXPECT_TRUE(board.removeAt(15, 15));
    EXPECT_EQ(placed(board), (std::vector<Placed>{{10, 10, 0, true}, {40, 50, 0, true}}));
    EXPECT_FALSE(board.removeAt(30, 30)) << "nothing there";
    // The block covers columns 40 to 47, so 48 is the first column outside it and 47, tried next,
    // the last one inside.
    EXPECT_FALSE(board.removeAt(40 + 8, 50)) << "just right of a block";
    EXPECT_TRUE(board.removeAt(40 + 7, 50 + 7));
    EXPECT_EQ(board.cards().size(), 1u);

    // Removing the top of a stack frees the card under it.
    YanEditorBoard stack;
    stack.place(0, 0);
    stack.place(4, 0);
    stack.place(8, 0);  // over the second only: layer 2
    stack.place(4, 0);  // over all three
    ASSERT_EQ(stack.cards().back().layer, 3);
    // Cell (5, 1) lies in the first, second and fourth blocks but not in the third, which starts
    // at column 8. The fourth has the highest layer, so it goes.
    EXPECT_TRUE(stack.removeAt(5, 1));
    // The card at (4, 0) stays grey because the one at (8, 0) still overlaps it.
    EXPECT_EQ(placed(stack), (std::vector<Placed>{{0, 0, 0, false}, {4, 0, 1, false}, {8, 0, 2, true}}));
}

TEST(YanEditorBoardTest, ClicksBecomeCellsAndTheFourGridSnaps) {
    struct Case {
        float x, y;
        bool fourGrid;
        std::int32_t gx, gy;
    };
    // A 560 x 720 area: ten pixels a unit; its centre is the origin, y up.
    const Case cases[] = {
        {-280 + 5 * 10 + 3, 360 - 5 * 10 - 3, false, 5, 5},
        {-280 + 5 * 10 + 3, 360 - 5 * 10 - 3, true, 4, 4},
        {-280 + 7 * 10 + 9, 360 - 7 * 10 - 9, true, 4, 4},
        {-280 + 8 * 10, 360 - 8 * 10, true, 8, 8},
        {-280, 360, false, 0, 0},
        {279, -359, false, 55, 71},
        {0, 0, false, 28, 36},
    };
    // For the first case x is -227, which is 53 from the left edge and so cell 5; the four-cell
    // grid lowers that to 4. A cell index of 7 also becomes 4, so snapping goes down and not to
    // the nearest, while 8 stays 8. The y axis is measured down from the top edge at 360.
    for (const Case& c : cases) {
        const auto [gx, gy] = YanEditorBoard::cellAt(c.x, c.y, 560, 720, c.fourGrid);
        EXPECT_EQ(gx, c.gx) << c.x << "," << c.y;
        EXPECT_EQ(gy, c.gy) << c.x << "," << c.y;
    }
}

TEST(YanEditorBoardTest, AStoredFormationIsShownWithTheLayersOfPlacingAndSavedInDrawnOrder) {
    Formation stored;
    stored.shapeNum = 4;
    // Stored layers are wrong on purpose: the editor works them out again.
    stored.cards = {{5, 20, 20}, {0, 20, 20}, {9, 30, 40}, {2, 24, 24}};
    YanEditorBoard board;
    // The cards are placed again in list order, not in order of their stored layers: (20, 20)
    // twice gives layers 0 and 1, (30, 40) touches nothing and gets 0, and (24, 24) lands on the
    // pair with 2.
    board.show(stored);
    EXPECT_EQ(
        placed(board),
        (std::vector<Placed>{{20, 20, 0, false}, {30, 40, 0, true}, {20, 20, 1, false}, {24, 24, 2, true}}));
    const Formation saved = board.formation(7);
    EXPECT_EQ(saved.shapeNum, 7);
    ASSERT_EQ(saved.cards.size(), 4u);
    EXPECT_EQ(saved.cards[2].layer, 1);
    EXPECT_EQ(saved.cards[3].ix, 24);
    // Showing what was saved changes nothing.
    YanEditorBoard again;
    // The saved list is sorted by layer, so each card comes after those it lies on, and placing
    // them again in that order gives the same layers.
    again.show(saved);
    EXPECT_EQ(placed(again), placed(board));
}

TEST(YanEditorBoardTest, TheInfoLineCountsCardsAndFlagsCountsThatDoNotDivideByThree) {
    YanEditorBoard board;
    EXPECT_EQ(board.infoLine(), "卡牌数量:0");
    // Six cards in the first row and four in the second, none overlapping. Ten leaves a remainder
    // of 1, so the warning appears; zero cards above did not raise it.
    for (int i = 0; i < 10; ++i) board.place((i % 6) * 8, (i / 6) * 8);
    EXPECT_EQ(board.infoLine(), "卡牌数量:10无效数量");
    board.place(0, 40);
    board.place(8, 40);
    EXPECT_EQ(board.infoLine(), "卡牌数量:12");
}

}  // namespace
