#pragma once

#include <cstdint>
#include <vector>

#include "minigame/YangCard.h"

namespace engine {
class Random;
}

/// Dealing a formation: which pictures, how many of each, and the cards laid out.
namespace YangDeal {

/// The shape sequence before its final shuffle: `pictures[b]` gets triples in turn while its quota
/// `quotas[b]` lasts, the quotas refilling when all are used, until there are `cardCount` shapes.
/// Expects a formation that passed `formationProblem`.
std::vector<std::int32_t> buildShapeSequence(const std::vector<std::int32_t>& pictures,
                                             const std::vector<int>& quotas, std::size_t cardCount);

/// Fisher-Yates with the game's random source.
template <class T>
void shuffle(std::vector<T>& items, engine::Random& random);

/// Lays out the formation's cards with shuffled pictures, ids from `firstId`, cover state set.
YangCardList deal(const Formation& formation, int pictureCount, const std::vector<int>& quotas,
                  engine::Random& random, int firstId = 0);

}  // namespace YangDeal
