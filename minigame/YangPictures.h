#pragma once

/// The card pictures of the mini-game screen: its card template's `shapeList` holds exactly this
/// many, and a card's shape indexes it. Rating and tests deal with the same count.
struct YangPictures {
    static constexpr int count = 16;
};
