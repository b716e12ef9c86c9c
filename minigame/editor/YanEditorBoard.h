#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigame/YanConfig.h"
#include "minigame/YangCard.h"

/// The formation being drawn in the level editor, without a screen: cards placed and removed by
/// grid cell, their layers following from the order of placing, kept sorted like the game's board.
class YanEditorBoard {
  public:
    /// The cell a click lands on. `x`, `y`: the click in the grid area's own frame (origin at its
    /// centre, y up); `width`, `height`: the area's size. With `fourGrid` the cell snaps to a
    /// multiple of four. Cuts toward zero, as the game's touch does.
    static std::pair<std::int32_t, std::int32_t> cellAt(float x, float y, float width, float height,
                                                        bool fourGrid);

    /// A new card at the cell, above the cards it overlaps; false (nothing placed) when its block
    /// would leave the grid.
    bool place(std::int32_t gx, std::int32_t gy);
    /// Removes the topmost free card whose block holds the cell; false when there is none.
    bool removeAt(std::int32_t gx, std::int32_t gy);
    void clear() { cards_.clear(); }

    /// Shows a stored formation: its cards placed one by one in document order, each taking the
    /// layer a new card would get (stored layers are not trusted).
    void show(const Formation& formation);
    /// The drawn cards as a formation in the drawn order, with this `shapeNum`.
    Formation formation(std::int32_t shapeNum) const;

    /// The cards, sorted by layer, then by `iy`; `onTop` tells which are free.
    const YangCardList& cards() const { return cards_; }
    /// The layer a new card at the cell would get: 0 over nothing, else one above the highest
    /// card it overlaps.
    std::int32_t layerForNewCard(std::int32_t gx, std::int32_t gy) const;
    /// "卡牌数量:" and the count, with "无效数量" added when the count does not divide by 3.
    std::string infoLine() const;

  private:
    void afterChange();
    void updateLayer();
    void updateCoverColor();
    void updateLayerShow();

    YangCardList cards_;
    int nextId_ = 0;
};
