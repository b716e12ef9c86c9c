#pragma once

#include <optional>
#include <vector>

#include "minigame/YangCard.h"

/// The seat tray under the board: cards of one picture side by side, three of a kind vanish, a
/// full tray without a triple fails.
class YangTray {
  public:
    static constexpr int defaultSeatNum = 7;
    static constexpr int outSeatCount = 3;

    struct AddResult {
        int place = 0;       // index the card went to
        bool fails = false;  // the tray is full and holds no triple
    };

    AddResult addCard(const YangCard& card);
    /// Some three neighbouring cards share a picture.
    bool hasDispose() const;
    /// Clears the triple this card completes with the two cards left of it; false when it completes none.
    bool disposeCard(int id);
    /// Takes up to three cards from the left, in order, for the out-seats.
    std::vector<YangCard> moveOutPreCard();
    /// Takes back the card most recently put in, if it is still here.
    std::optional<YangCard> backLastCard();
    void clear();

    const YangCardList& cards() const { return cards_; }
    bool empty() const { return cards_.empty(); }
    std::optional<int> lastCardId() const { return lastCard_; }
    int seatNum() const { return seatNum_; }
    void setSeatNum(int seatNum) { seatNum_ = seatNum; }

  private:
    YangCardList cards_;
    std::optional<int> lastCard_;
    int seatNum_ = defaultSeatNum;
};
