#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "minigame/YangCard.h"

/// One picture card of the mini-game: its grid block, layer and picture, whether it is free, and
/// its straight-line flight to wherever the board, the tray or an out-seat sends it.
///
/// Template settings: `bg` (the card face) and `pic` (the picture on it).
class Pre_YangGameCard : public engine::Component {
    ENGINE_COMPONENT(Pre_YangGameCard)
  public:
    static constexpr float kMoveSpeed = 2500;
    static constexpr engine::Color kCoverTint{0.5f, 0.5f, 0.5f, 1};

    int id = 0;  // unique within a screen: names the card in hints and logs
    std::int32_t ix = 0, iy = 0, ex = 7, ey = 7, layer = 0, shape = 0;
    bool onTop = true;
    float moveSpeed = kMoveSpeed;
    engine::WeakRef<engine::Node> bg, pic;

    void setIxIy(std::int32_t cellX, std::int32_t cellY);
    /// Sets the picture and shows it at once.
    void setShape(std::int32_t newShape);
    /// Some corner of `other` lies in this card's block: their blocks share a cell.
    bool isCardCover(const Pre_YangGameCard& other) const { return rules().isCardCover(other.rules()); }
    bool isIxiyIn(std::int32_t cellX, std::int32_t cellY) const { return rules().isIxiyIn(cellX, cellY); }
    /// Covered: darkened. With `init` the tint is applied even when the state does not change.
    void setDown(bool init);
    /// Free: full colour.
    void setUp(bool init);

    /// Flies straight to (x, y) in its parent's frame. A given callback replaces the pending one;
    /// without one the pending callback is kept.
    void moveTo(engine::Vec2 target, std::function<void()> callback = {});
    bool moving() const { return needMove_; }
    engine::Vec2 moveTarget() const { return target_; }
    /// The shuffle: the new picture at once in the rules, shown after a swirl round the board.
    void changeShape(std::int32_t newShape);
    bool swirling() const { return swirling_; }
    /// Ends the swirl and any scale tween where they are, the new picture shown: the card is picked.
    void stopSwirl();

    // Each moves the card under that layer of the screen, keeping its place on screen.
    void setToCardLayer();
    void setToCardMoveLayer();
    void setToSeatLayer();
    /// Out-seat 1 to 3.
    void setToOutSeatLayer(int seatIdx);

    /// The card as the rules see it.
    YangCard rules() const;

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void update(float dt) override;

  private:
    void tint(engine::Color color);
    void showPicture(std::int32_t pictureShape);
    void reparent(const engine::WeakRef<engine::Node>& layer);

    bool needMove_ = false;
    engine::Vec2 target_;
    std::function<void()> moveEndCallback_;
    bool swirling_ = false;
};
