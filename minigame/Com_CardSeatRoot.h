#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

class Pre_YangGameCard;

/// The seat tray under the board: picked cards lie beside their kind, three of a kind vanish with
/// stars, a full tray without a triple fails the run. Cards moved out wait on three out-seats.
/// Sits beside `Pre_YangGame` on the screen's root; the cards live under its seat layer.
class Com_CardSeatRoot : public engine::Component {
    ENGINE_COMPONENT(Com_CardSeatRoot)
  public:
    static constexpr int kSeatNum = 7;
    static constexpr float kDisposeDelay = 0.05f;

    /// Left to right; card i rests at (ox + cardUnit x i, oy) in the seat layer.
    std::vector<engine::WeakRef<Pre_YangGameCard>> cardList;
    /// The card most recently put in, until it vanishes, is moved out or taken back.
    engine::WeakRef<Pre_YangGameCard> lastCard;
    int seatNum = kSeatNum;
    float ox = -420;
    float oy = 0;
    /// The eighth seat's picture, shown while the tray has eight seats.
    engine::WeakRef<engine::Node> extraSeat;

    void setSeatNum(int seats);

    void addCard(Pre_YangGameCard& card);
    /// The undo: the last card flies back to its board cell.
    void backLastCard();
    /// Up to three cards from the left go to out-seats 1, 2 and 3.
    void moveOutPreCard();
    /// Forgets every card (a new deal destroys them).
    void clear();

    /// Some three neighbouring cards share a picture.
    bool hasDispose() const;
    /// Clears the triple this card completes with the two left of it; nothing when it completes none.
    void disposeCard(Pre_YangGameCard& card);
    /// Where seat i lies in the seat layer.
    engine::Vec2 seatPosition(int i) const;
    /// The tray's living cards, left to right.
    std::vector<Pre_YangGameCard*> cards() const;
    bool empty() const { return cards().empty(); }
    /// Cards on their way to an out-seat: they belong to no list until they land.
    int flyingToOutSeats() const { return flyingToOutSeats_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void prune();
    void sendToSeats();
    int indexOf(const Pre_YangGameCard& card) const;

    int flyingToOutSeats_ = 0;
};
