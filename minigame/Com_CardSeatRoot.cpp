/*
 * Holds the tray as an ordered list of weak references, with cards of one shape side by side, and
 * moves cards between board, tray and out-seats. addCard settles failure at insertion but reports
 * it when the card lands; otherwise disposeCard runs shortly after the landing, removes a
 * completed triple and checks for success. The lists change at once while the cards are still
 * flying, so the callbacks look their targets up again. lastCard is shared by all these paths and
 * names the one card an undo may take back.
 */
#include "minigame/Com_CardSeatRoot.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/TweenSystem.h"
#include "framework/GameServices.h"
#include "minigame/Com_YangCardShow.h"
#include "minigame/Pre_Stars.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangSounds.h"

void Com_CardSeatRoot::read(const engine::SceneReader& r) {
    r.nodeRef("extraSeat", extraSeat);
}

void Com_CardSeatRoot::setSeatNum(int seats) {
    seatNum = seats;
    if (engine::Node* extra = extraSeat.get()) extra->setActive(seats > kSeatNum);
}

// Must run before code that uses the entries without a null check. It also closes gaps, so that an
// index in cardList is again a seat number.
void Com_CardSeatRoot::prune() {
    std::erase_if(cardList, [](const engine::WeakRef<Pre_YangGameCard>& c) {
        return !c.get() || c->node().isDestroying();
    });
}

std::vector<Pre_YangGameCard*> Com_CardSeatRoot::cards() const {
    std::vector<Pre_YangGameCard*> out;
    for (const auto& ref : cardList)
        if (Pre_YangGameCard* card = ref.get(); card && !card->node().isDestroying()) out.push_back(card);
    return out;
}

int Com_CardSeatRoot::indexOf(const Pre_YangGameCard& card) const {
    for (std::size_t i = 0; i < cardList.size(); ++i)
        if (cardList[i].get() == &card) return static_cast<int>(i);
    return -1;
}

// With the default origin and a step of 120, seat 0 lies at x = -420 and seat 6 at -420 + 720 =
// 300.
engine::Vec2 Com_CardSeatRoot::seatPosition(int i) const {
    const Pre_YangGame* game = Pre_YangGame::instance();
    const float step = game ? game->cardUnit : 120.f;
    return {ox + step * static_cast<float>(i), oy};
}

void Com_CardSeatRoot::clear() {
    cardList.clear();
    lastCard = {};
    flyingToOutSeats_ = 0;
}

bool Com_CardSeatRoot::hasDispose() const {
    const std::vector<Pre_YangGameCard*> tray = cards();
    // Written as i + 2 < size because size - 2 would wrap around for a tray of fewer than two
    // cards. Looking at neighbours is enough, since addCard keeps equal shapes together.
    for (std::size_t i = 0; i + 2 < tray.size(); ++i)
        if (tray[i]->shape == tray[i + 1]->shape && tray[i]->shape == tray[i + 2]->shape) return true;
    return false;
}

void Com_CardSeatRoot::sendToSeats() {
    prune();
    for (std::size_t i = 0; i < cardList.size(); ++i) cardList[i]->moveTo(seatPosition(static_cast<int>(i)));
}

void Com_CardSeatRoot::addCard(Pre_YangGameCard& card) {
    Pre_YangGame* game = Pre_YangGame::instance();
    prune();
    card.stopSwirl();
    lastCard = card.handleAs(&card);
    card.setToSeatLayer();

    // The card goes behind the last of its kind, or to the end if it is the first. In a tray of
    // shapes 1, 1, 2 a new 1 gets index 2 and a new 3 gets index 3. disposeCard relies on the
    // newcomer standing to the right of its equals.
    std::size_t place = cardList.size();
    for (std::size_t i = 0; i < cardList.size(); ++i) {
        if (cardList[i]->shape != card.shape) continue;
        std::size_t end = i;
        while (end < cardList.size() && cardList[end]->shape == card.shape) ++end;
        place = end;
        break;
    }
    cardList.insert(cardList.begin() + static_cast<std::ptrdiff_t>(place), card.handleAs(&card));

    // The new card is already counted: with seven seats, the seventh card fails the run unless the
    // tray holds a triple. That may be an earlier triple still waiting to be removed, which is
    // also why the count can go past seatNum.
    const bool fails = static_cast<int>(cardList.size()) >= seatNum && !hasDispose();
    // Input stops at the pick itself, so no second pick starts while this card flies.
    if (fails && game) game->gameFailed = true;

    // The new card is left out here because its own move, below, carries the landing callback.
    for (std::size_t i = 0; i < cardList.size(); ++i) {
        Pre_YangGameCard* seated = cardList[i].get();
        if (seated != &card) seated->moveTo(seatPosition(static_cast<int>(i)));
    }
    auto self = handleAs(this);
    auto picked = card.handleAs(&card);
    card.moveTo(seatPosition(static_cast<int>(place)), [self, picked, fails] {
        Pre_YangGame* current = Pre_YangGame::instance();
        // The run was already marked as failed at the pick; the announcement waits for the
        // landing, and no removal is scheduled.
        if (fails) {
            if (current) current->onGameFailed();
            return;
        }
        Pre_YangGameCard* landed = picked.get();
        if (!landed) return;
        engine::TweenSystem::of(landed->scene())
            .delayedCall(kDisposeDelay,
                         [self, picked] {
                             Com_CardSeatRoot* tray = self.get();
                             Pre_YangGameCard* c = picked.get();
                             if (tray && c && !c->node().isDestroying()) tray->disposeCard(*c);
                         })
            .linkTo(landed->node());
    });
}

// Acts only for the card at the right end of a triple. An index below 2 covers both a card no
// longer in the tray (-1) and one with fewer than two cards to its left.
void Com_CardSeatRoot::disposeCard(Pre_YangGameCard& card) {
    prune();
    const int i = indexOf(card);
    if (i < 2) return;
    const auto at = static_cast<std::size_t>(i);
    if (cardList[at - 1]->shape != card.shape || cardList[at - 2]->shape != card.shape) return;
    // A vanishing card must not be offered to the undo. If another card was picked meanwhile, that
    // one stays remembered.
    if (lastCard.get() == &card) lastCard = {};

    YangSounds::playRemoveCard();
    Pre_YangGame* game = Pre_YangGame::instance();
    for (std::size_t k = at - 2; k <= at; ++k) {
        Pre_YangGameCard* gone = cardList[k].get();
        if (game && game->seatLayer) Pre_Stars::showAt(*game->seatLayer.get(), gone->node().localPosition());
        gone->node().destroy();
    }
    // The end of the range is exclusive: for a card at index 4, entries 2, 3 and 4 go.
    cardList.erase(cardList.begin() + static_cast<std::ptrdiff_t>(at - 2),
                   cardList.begin() + static_cast<std::ptrdiff_t>(at + 1));
    sendToSeats();

    // The run is won only when tray, board and out-seats are all empty. Cards in flight need their
    // own counter, because until they land they are in no list and their out-seat may still look
    // empty.
    if (!game || !cardList.empty() || !game->boardCards().empty() || flyingToOutSeats_ > 0) return;
    for (int seat = 1; seat <= 3; ++seat)
        if (game->outSeatTop(seat)) return;
    game->onGameSuccess();
}

void Com_CardSeatRoot::moveOutPreCard() {
    Pre_YangGame* game = Pre_YangGame::instance();
    prune();
    // Moving cards out ends the chance to undo the last pick, even if that card stays in the tray.
    lastCard = {};
    if (!game) return;
    // A shorter tray gives what it has: two cards go to out-seats 1 and 2.
    const std::size_t count = std::min<std::size_t>(cardList.size(), 3);
    std::vector<engine::WeakRef<Pre_YangGameCard>> out(cardList.begin(),
                                                       cardList.begin() + static_cast<std::ptrdiff_t>(count));
    cardList.erase(cardList.begin(), cardList.begin() + static_cast<std::ptrdiff_t>(count));
    engine::Node* layer = game->seatLayer.get();
    for (std::size_t k = 0; k < out.size(); ++k) {
        const int seatIdx = static_cast<int>(k) + 1;
        engine::Node* seat = game->outSeat(seatIdx);
        Pre_YangGameCard* card = out[k].get();
        if (!seat || !layer) continue;
        // Living children of the seat set the height of the pile: with two cards already there,
        // the next one rests 2 x unit above the seat.
        int stacked = 0;
        for (std::size_t c = 0; c < seat->childCount(); ++c)
            if (!seat->child(c)->isDestroying()) ++stacked;
        // The card stays in the seat layer during the flight, so the target is expressed in that
        // layer's coordinates; it joins the out-seat on landing.
        const engine::Vec2 place = layer->worldToLocal(seat->worldPosition());
        ++flyingToOutSeats_;
        auto self = handleAs(this);
        auto moved = out[k];
        card->moveTo({place.x, place.y + game->unit * static_cast<float>(stacked)}, [self, moved, seatIdx] {
            if (Com_CardSeatRoot* tray = self.get()) --tray->flyingToOutSeats_;
            if (Pre_YangGameCard* landed = moved.get()) landed->setToOutSeatLayer(seatIdx);
        });
    }
    sendToSeats();
}

void Com_CardSeatRoot::backLastCard() {
    Pre_YangGame* game = Pre_YangGame::instance();
    prune();
    Pre_YangGameCard* card = lastCard.get();
    // Cleared before the checks, so one pick can be undone at most once.
    lastCard = {};
    if (!game || !card || indexOf(*card) < 0) return;
    card->setToCardMoveLayer();
    cardList.erase(cardList.begin() + indexOf(*card));
    // The card rejoins the game's list before the covers are recoloured and before it flies. It
    // takes its place in the board's layer only on landing, followed by updateLayer.
    game->cardList.push_back(card->handleAs(card));
    if (Com_YangCardShow* show = game->cardShow()) show->updateCoverColor(false);
    sendToSeats();
    auto back = card->handleAs(card);
    card->moveTo({game->getCardXFromIx_moveLayer(card->ix), game->getCardYFromIy_moveLayer(card->iy)},
                 [back] {
                     Pre_YangGameCard* home = back.get();
                     Pre_YangGame* current = Pre_YangGame::instance();
                     if (!home || !current) return;
                     home->setToCardLayer();
                     if (Com_YangCardShow* show = current->cardShow()) show->updateLayer();
                 });
}
