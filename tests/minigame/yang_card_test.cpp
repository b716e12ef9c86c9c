/*
 * Checks the geometry of the board: which cards are covered, which card a touch hits and in what
 * order cards are drawn. A card fills a block of 8 by 8 cells from (ix, iy), and a higher layer
 * covers a lower one when their blocks share a cell. YangBoard::updateCoverColor stores the
 * outcome in onTop, so the tests call it after building or changing a list and before asking about
 * free cards.
 */
#include <gtest/gtest.h>

#include "minigame/YangCard.h"

namespace {

YangCard cardAt(int id, std::int32_t layer, std::int32_t ix, std::int32_t iy) {
    YangCard card;
    card.id = id;
    card.layer = layer;
    card.ix = ix;
    card.iy = iy;
    return card;
}

TEST(YangCardTest, TheLowerCardIsCoveredExactlyWhenTheBlocksShareACell) {
    struct Case {
        const char* name;
        std::int32_t upperLayer, upperIx, upperIy;
        bool lowerFree;
    };
    // The lower card lies on layer 0 at (8, 8), its block reaching (15, 15).
    const Case cases[] = {
        {"one shared cell at the lower right", 1, 15, 15, false},
        {"one shared cell at the upper left", 1, 1, 1, false},
        {"one shared cell at the upper right", 1, 15, 1, false},
        {"one shared cell at the lower left", 1, 1, 15, false},
        {"half over", 1, 12, 8, false},
        {"right on top", 1, 8, 8, false},
        {"a gap of one cell to the right", 1, 17, 8, true},
        {"touching edges, no shared cell", 1, 16, 8, true},
        {"a gap of one cell below", 1, 8, 17, true},
        {"overlapping on the same layer", 0, 12, 12, true},
        {"overlapping from a lower layer", -1, 12, 12, true},
    };
    // The block from 8 ends at 15, so an upper card at 15 still shares a cell and one at 16 does
    // not. On the other side, an upper card at 1 reaches 8 and touches the first cell.
    for (const Case& c : cases) {
        YangCardList cards = {cardAt(0, 0, 8, 8), cardAt(1, c.upperLayer, c.upperIx, c.upperIy)};
        YangBoard::updateCoverColor(cards);
        EXPECT_EQ(cards[0].onTop, c.lowerFree) << c.name;
        EXPECT_TRUE(cards[1].onTop) << c.name;
        // isCardCover gives the same answer both ways round, even on equal layers; which card is
        // the covered one is settled by the layers.
        EXPECT_EQ(cards[0].isCardCover(cards[1]), cards[1].isCardCover(cards[0])) << c.name;
    }
}

// A chain: card 2 spans 8 to 15 and covers card 1 (4 to 11) but misses card 0 (0 to 7). Removing
// it frees card 1 alone, as card 1 still lies on card 0.
TEST(YangCardTest, UncoveringFreesTheCardAgain) {
    YangCardList cards = {cardAt(0, 0, 0, 0), cardAt(1, 1, 4, 4), cardAt(2, 2, 8, 8)};
    YangBoard::updateCoverColor(cards);
    EXPECT_FALSE(cards[0].onTop);
    EXPECT_FALSE(cards[1].onTop);
    cards.pop_back();
    YangBoard::updateCoverColor(cards);
    EXPECT_FALSE(cards[0].onTop);
    EXPECT_TRUE(cards[1].onTop);
}

TEST(YangCardTest, ATouchFindsTheFreeCardAtTheCellOrNone) {
    YangCardList cards = {cardAt(10, 0, 0, 0), cardAt(11, 1, 4, 4), cardAt(12, 0, 30, 30)};
    YangBoard::updateCoverColor(cards);
    struct Case {
        std::int32_t x, y;
        int id;  // -1: none
    };
    // At (5, 5) two cards overlap and the free one wins; at (1, 1) there is just the covered one,
    // so the result is none. Card 11 ends at cell 11 and card 12 at 37, hence the misses at 12 and
    // 38.
    const Case cases[] = {{5, 5, 11}, {1, 1, -1}, {11, 11, 11}, {12, 12, -1}, {37, 37, 12}, {38, 30, -1}};
    for (const Case& c : cases) {
        const int i = YangBoard::getCardByIxIy(cards, c.x, c.y);
        // getCardByIxIy returns an index into the list, negative for none, so it is turned into an
        // id before comparing.
        EXPECT_EQ(i < 0 ? -1 : cards[static_cast<std::size_t>(i)].id, c.id) << c.x << "," << c.y;
    }
}

TEST(YangCardTest, DrawingOrderIsByLayerThenRow) {
    YangCardList cards = {cardAt(0, 2, 0, 0), cardAt(1, 0, 0, 20), cardAt(2, 0, 0, 4), cardAt(3, 1, 9, 9),
                          cardAt(4, 0, 8, 4)};
    YangBoard::updateLayer(cards);
    // Layer 0 comes first, sorted by iy: 4, 4, 20. Cards 2 and 4 tie on both keys and stay in
    // their input order.
    const int order[] = {2, 4, 1, 3, 0};
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i].id, order[i]) << i;
}

}  // namespace
