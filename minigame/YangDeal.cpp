/*
 * Turns a formation into a board of cards ready to play. A random subset of the pictures is
 * chosen, spread over the cards in triples by quota, shuffled, and then paired with the
 * formation's positions one by one. The cover state is worked out last, when the whole list
 * stands.
 */
#include "minigame/YangDeal.h"

#include <algorithm>
#include <numeric>

#include "engine/platform/Random.h"

namespace YangDeal {

std::vector<std::int32_t> buildShapeSequence(const std::vector<std::int32_t>& pictures,
                                             const std::vector<int>& quotas, std::size_t cardCount) {
    std::vector<std::int32_t> shapes;
    shapes.reserve(cardCount);
    bool anyQuota = false;
    for (std::size_t b = 0; b < pictures.size() && b < quotas.size(); ++b)
        anyQuota = anyQuota || quotas[b] > 0;
    // With no positive quota a round would add nothing and the loop below would never end.
    if (!anyQuota) return shapes;
    std::vector<int> left;
    // For pictures {5, 2}, quotas {2, 1} and 12 cards, the first round gives 5 5 5 2 2 2 5 5 5;
    // the quotas then refill and 5 5 5 completes the twelve.
    while (shapes.size() < cardCount) {
        left.assign(quotas.begin(),
                    quotas.begin() + static_cast<std::ptrdiff_t>(std::min(pictures.size(), quotas.size())));
        bool gave = true;
        while (gave && shapes.size() < cardCount) {
            gave = false;
            for (std::size_t b = 0; b < left.size() && shapes.size() < cardCount; ++b) {
                if (left[b] <= 0) continue;
                --left[b];
                gave = true;
                for (int k = 0; k < 3 && shapes.size() < cardCount; ++k) shapes.push_back(pictures[b]);
            }
        }
    }
    return shapes;
}

template <class T>
void shuffle(std::vector<T>& items, engine::Random& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        // The index must stay below i, so the upper bound counts as exclusive; drawing i - 1
        // leaves the item where it is.
        const auto j = static_cast<std::size_t>(random.range(0, static_cast<int>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

// The template's body is visible only here, so each element type used elsewhere needs its own
// instantiation, or the link fails.
template void shuffle<std::int32_t>(std::vector<std::int32_t>&, engine::Random&);

YangCardList deal(const Formation& formation, int pictureCount, const std::vector<int>& quotas,
                  engine::Random& random, int firstId) {
    std::vector<std::int32_t> pictures(static_cast<std::size_t>(std::max(pictureCount, 0)));
    std::iota(pictures.begin(), pictures.end(), 0);
    shuffle(pictures, random);
    // Cutting the shuffled list keeps a random choice of pictures, and its order also decides
    // which picture gets which quota.
    pictures.resize(std::min(pictures.size(), static_cast<std::size_t>(std::max(formation.shapeNum, 0))));

    std::vector<std::int32_t> shapes = buildShapeSequence(pictures, quotas, formation.cards.size());
    shuffle(shapes, random);

    YangCardList cards;
    // An empty list tells the caller that the deal failed, as when no quota is positive.
    if (shapes.size() != formation.cards.size()) return cards;
    cards.reserve(shapes.size());
    for (std::size_t i = 0; i < formation.cards.size(); ++i) {
        const YanCard& source = formation.cards[i];
        YangCard card;
        card.id = firstId + static_cast<int>(i);
        card.ix = source.ix;
        card.iy = source.iy;
        card.layer = source.layer;
        card.shape = shapes[i];
        cards.push_back(card);
    }
    YangBoard::updateCoverColor(cards);
    return cards;
}

}  // namespace YangDeal
