/*
 * Turns clicks into grid cells and keeps a list of cards whose layers follow from which blocks
 * overlap. `cellAt` gives a cell, `place` or `removeAt` edits the list, and a successful edit ends
 * in `afterChange`, which sorts, updates the covered state and renumbers layers, in that order.
 * `show` replays a stored formation through the same steps, and `formation` copies the list back
 * out. `nextId_` keeps counting through `clear` and `show`, so later cards do not reuse earlier
 * ids.
 */
#include "minigame/editor/YanEditorBoard.h"

#include <algorithm>
#include <cmath>

namespace {

std::int32_t cutTowardZero(float v) {
    return static_cast<std::int32_t>(std::trunc(v));
}

YangCard cardAt(std::int32_t gx, std::int32_t gy) {
    YangCard card;
    card.ix = gx;
    card.iy = gy;
    return card;
}

}  // namespace

std::pair<std::int32_t, std::int32_t> YanEditorBoard::cellAt(float x, float y, float width, float height,
                                                             bool fourGrid) {
    const float unitWidth = width / static_cast<float>(YanGrid::widthUnitNum);
    const float unitHeight = height / static_cast<float>(YanGrid::heightUnitNum);
    // Shifts the origin to the left edge, then counts cell widths; the next line does the same
    // from the top edge with y flipped. Because of the cut toward zero, a click less than one cell
    // outside the left or top edge still lands in cell 0.
    std::int32_t gx = cutTowardZero((x + width / 2) / unitWidth);
    std::int32_t gy = cutTowardZero(-(y - height / 2) / unitHeight);
    if (fourGrid) {
        // Integer division cuts toward zero as well.
        gx = gx / 4 * 4;
        gy = gy / 4 * 4;
    }
    return {gx, gy};
}

std::int32_t YanEditorBoard::layerForNewCard(std::int32_t gx, std::int32_t gy) const {
    const YangCard card = cardAt(gx, gy);
    std::int32_t layer = 0;
    for (const YangCard& other : cards_)
        if (card.isCardCover(other)) layer = std::max(layer, other.layer + 1);
    return layer;
}

bool YanEditorBoard::place(std::int32_t gx, std::int32_t gy) {
    if (gx < 0 || gy < 0 || gx > YanGrid::maxIx || gy > YanGrid::maxIy) return false;
    YangCard card = cardAt(gx, gy);
    card.layer = layerForNewCard(gx, gy);
    card.id = nextId_++;
    cards_.push_back(card);
    afterChange();
    return true;
}

bool YanEditorBoard::removeAt(std::int32_t gx, std::int32_t gy) {
    // Walks back from the end of the sorted list, so when several free blocks hold the cell, the
    // last one goes. The `onTop` flags are those the latest `afterChange` left.
    for (std::size_t i = cards_.size(); i-- > 0;) {
        if (!cards_[i].onTop || !cards_[i].isIxiyIn(gx, gy)) continue;
        cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(i));
        afterChange();
        return true;
    }
    return false;
}

void YanEditorBoard::show(const Formation& formation) {
    cards_.clear();
    for (const YanCard& card : formation.cards) {
        // A stored card outside the grid is kept visible where it lies, so that saving does not
        // silently drop it; the game refuses such a formation and says why.
        YangCard shown = cardAt(card.ix, card.iy);
        // Two overlapping cards stored with layers 5 and 9 come back as 0 and 1.
        shown.layer = layerForNewCard(card.ix, card.iy);
        shown.id = nextId_++;
        cards_.push_back(shown);
        afterChange();
    }
}

Formation YanEditorBoard::formation(std::int32_t shapeNum) const {
    Formation out;
    out.shapeNum = shapeNum;
    out.cards.reserve(cards_.size());
    for (const YangCard& card : cards_) out.cards.push_back({card.layer, card.ix, card.iy});
    return out;
}

std::string YanEditorBoard::infoLine() const {
    std::string line = "卡牌数量:" + std::to_string(cards_.size());
    // An empty board passes, since 0 % 3 is 0; seven cards get the mark.
    if (cards_.size() % 3 != 0) line += "无效数量";
    return line;
}

void YanEditorBoard::afterChange() {
    updateLayer();
    updateCoverColor();
    updateLayerShow();
}

// The game's drawing order; stable, so cards of one layer and row keep the order of placing.
void YanEditorBoard::updateLayer() {
    YangBoard::updateLayer(cards_);
}

void YanEditorBoard::updateCoverColor() {
    YangBoard::updateCoverColor(cards_);
}

// Renumbers in list order, each card looking only at the ones before it, whose layers are already
// final. When the middle of three cards on one cell is removed, layers 0 and 2 remain and become 0
// and 1.
void YanEditorBoard::updateLayerShow() {
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        std::int32_t layer = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (cards_[i].isCardCover(cards_[j]) && cards_[j].layer >= layer) layer = cards_[j].layer + 1;
        cards_[i].layer = layer;
    }
}
