/*
 * Decides which cards may be picked and finds them again by cell or by id. A lookup by cell relies
 * on onTop, so the cover state has to be refreshed after each change to the list.
 */
#include "minigame/YangCard.h"

#include <algorithm>

namespace YangBoard {

void updateCoverColor(YangCardList& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        YangCard& card = cards[i];
        bool covered = false;
        // Only later cards are tried, so a covering card must stand after the one it covers; cards
        // of equal layer never cover each other.
        for (std::size_t j = i + 1; j < cards.size() && !covered; ++j)
            covered = cards[j].layer > card.layer && card.isCardCover(cards[j]);
        card.onTop = !covered;
    }
}

void updateLayer(YangCardList& cards) {
    std::stable_sort(cards.begin(), cards.end(), [](const YangCard& a, const YangCard& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.iy < b.iy;
    });
}

int getCardByIxIy(const YangCardList& cards, std::int32_t cellX, std::int32_t cellY) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].onTop && cards[i].isIxiyIn(cellX, cellY)) return static_cast<int>(i);
    return -1;
}

int indexOfId(const YangCardList& cards, int id) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].id == id) return static_cast<int>(i);
    return -1;
}

}  // namespace YangBoard
