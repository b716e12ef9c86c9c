#pragma once

#include <cstdint>
#include <vector>

#include "minigame/YanConfig.h"

/// The rules side of one mini-game card: where it lies, its layer and picture, and whether it is free.
struct YangCard {
    int id = 0;  // unique within a run, so a card can be named after it changed lists
    std::int32_t ix = 0;
    std::int32_t iy = 0;
    std::int32_t layer = 0;
    std::int32_t shape = 0;
    bool onTop = true;

    std::int32_t ex() const { return ix + YanGrid::cardSpan - 1; }
    std::int32_t ey() const { return iy + YanGrid::cardSpan - 1; }

    /// The cell lies in this card's block, ends included.
    bool isIxiyIn(std::int32_t cellX, std::int32_t cellY) const {
        return cellX >= ix && cellX <= ex() && cellY >= iy && cellY <= ey();
    }
    /// Some corner of `other` lies in this card's block: the two blocks share a cell.
    bool isCardCover(const YangCard& other) const {
        return isIxiyIn(other.ix, other.iy) || isIxiyIn(other.ex(), other.iy) ||
               isIxiyIn(other.ix, other.ey()) || isIxiyIn(other.ex(), other.ey());
    }
};

using YangCardList = std::vector<YangCard>;

/// Board rules over a card list kept lower layers first.
namespace YangBoard {

/// Marks each card covered when a later card of a higher layer overlaps it, free otherwise.
void updateCoverColor(YangCardList& cards);
/// Sorts by layer, then by iy, both ascending: the drawing order.
void updateLayer(YangCardList& cards);
/// Index of the first free card whose block holds the cell, or -1.
int getCardByIxIy(const YangCardList& cards, std::int32_t cellX, std::int32_t cellY);
/// Index of the card with this id, or -1.
int indexOfId(const YangCardList& cards, int id);

}  // namespace YangBoard
