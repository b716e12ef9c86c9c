/*
 * Keeps equal shapes side by side in one vector, so a triple shows up as three neighbours. Adding
 * and clearing are separate steps: a completed triple keeps its seats until disposeCard() gets the
 * id of its rightmost card. lastCard_ marks the one card that can be taken back.
 */
#include "minigame/YangTray.h"

#include <algorithm>

YangTray::AddResult YangTray::addCard(const YangCard& card) {
    lastCard_ = card.id;
    std::size_t place = cards_.size();
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (cards_[i].shape != card.shape) continue;
        std::size_t end = i;
        while (end < cards_.size() && cards_[end].shape == card.shape) ++end;
        // Behind the last card of its shape: shapes 5, 5, 8 plus a 5 give place 2. A new shape
        // goes to the end.
        place = end;
        break;
    }
    cards_.insert(cards_.begin() + static_cast<std::ptrdiff_t>(place), card);
    AddResult result;
    result.place = static_cast<int>(place);
    result.fails = static_cast<int>(cards_.size()) >= seatNum_ && !hasDispose();
    return result;
}

bool YangTray::hasDispose() const {
    for (std::size_t i = 0; i + 2 < cards_.size(); ++i)
        if (cards_[i].shape == cards_[i + 1].shape && cards_[i].shape == cards_[i + 2].shape) return true;
    return false;
}

bool YangTray::disposeCard(int id) {
    const int i = YangBoard::indexOfId(cards_, id);
    // Covers an id that was not found as well as a card without two left neighbours.
    if (i < 2) return false;
    const auto at = static_cast<std::size_t>(i);
    const std::int32_t shape = cards_[at].shape;
    if (cards_[at - 1].shape != shape || cards_[at - 2].shape != shape) return false;
    if (lastCard_ == id) lastCard_.reset();
    cards_.erase(cards_.begin() + i - 2, cards_.begin() + i + 1);
    return true;
}

std::vector<YangCard> YangTray::moveOutPreCard() {
    lastCard_.reset();
    const std::size_t count = std::min<std::size_t>(cards_.size(), outSeatCount);
    std::vector<YangCard> out(cards_.begin(), cards_.begin() + static_cast<std::ptrdiff_t>(count));
    cards_.erase(cards_.begin(), cards_.begin() + static_cast<std::ptrdiff_t>(count));
    return out;
}

std::optional<YangCard> YangTray::backLastCard() {
    if (!lastCard_) return std::nullopt;
    const int i = YangBoard::indexOfId(cards_, *lastCard_);
    // Forgotten whether or not the card is found, so each added card can be taken back once at
    // most.
    lastCard_.reset();
    if (i < 0) return std::nullopt;
    YangCard card = cards_[static_cast<std::size_t>(i)];
    cards_.erase(cards_.begin() + i);
    return card;
}

void YangTray::clear() {
    cards_.clear();
    lastCard_.reset();
}
