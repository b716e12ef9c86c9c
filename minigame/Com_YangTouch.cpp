/*
 * Turns a press and its release into a picked card. The press remembers a card in touchDownCard
 * and enlarges it; the release shrinks it and hands it to the tray if it ends on the same board
 * card or within the out-seat, otherwise the card stays where it was in play. Board cards also
 * change to the move layer while held and leave cardList when picked, whereas out-seat cards are
 * only scaled here. One card is tracked at a time.
 */
#include "minigame/Com_YangTouch.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Com_YangCardShow.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangSounds.h"

namespace {

// Also true once the run is won or lost, so touches are dropped until a restart or a revival
// resets the flags.
bool blocked(const Pre_YangGame* game) {
    return !game || game->gameFailed || game->gameSuccess;
}

void scaleTo(Pre_YangGameCard& card, float scale) {
    engine::tweenScale(card.node(), scale, Com_YangTouch::kScaleTime);
}

}  // namespace

// Rows grow downward while local y grows upward, hence the minus. With a unit of 40, the local
// point (95, -130) gives 2.375 and 3.25, so cell (2, 3). Cutting toward zero also puts a point
// less than one unit left of or above the grid into cell 0.
engine::Vec2 Com_YangTouch::cellAt(engine::Vec2 point) const {
    const Pre_YangGame* game = Pre_YangGame::instance();
    if (!game || !game->cardLayer) return {-1, -1};
    const engine::Vec2 local = game->cardLayer->worldToLocal(point);
    return {std::trunc(local.x / game->unit), std::trunc(-local.y / game->unit)};
}

void Com_YangTouch::putBack(Pre_YangGameCard& card) {
    card.setToCardLayer();
    scaleTo(card, 1);
}

void Com_YangTouch::onTouchGridDown(engine::Vec2 point) {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (blocked(game)) return;
    YangSounds::playClick();
    const engine::Vec2 cell = cellAt(point);
    // A release dropped by blocked() leaves its card in touchDownCard, so that card goes home
    // before another takes its place.
    if (Pre_YangGameCard* held = touchDownCard.get()) putBack(*held);
    touchDownCard = {};
    Pre_YangGameCard* card =
        game->getCardByIxIy(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
    if (!card) return;
    // The card stays in cardList while held, which is what lets the release find it again by its
    // cell.
    touchDownCard = card->handleAs(card);
    card->setToCardMoveLayer();
    scaleTo(*card, kHeldScale);
}

void Com_YangTouch::onTouchGridUp(engine::Vec2 point) {
    Pre_YangGame* game = Pre_YangGame::instance();
    Pre_YangGameCard* held = touchDownCard.get();
    if (blocked(game) || !held) return;
    scaleTo(*held, 1);
    const engine::Vec2 cell = cellAt(point);
    Pre_YangGameCard* under =
        game->getCardByIxIy(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
    touchDownCard = {};
    Com_YangCardShow* show = game->cardShow();
    // Anything but the pressed card under the finger, an empty cell included, cancels the pick.
    if (under != held) {
        held->setToCardLayer();
        if (show) show->updateLayer();
        return;
    }
    // Taken off the list before the colour pass: a card still listed would go on darkening those
    // beneath it.
    std::erase_if(game->cardList,
                  [held](const engine::WeakRef<Pre_YangGameCard>& c) { return c.get() == held; });
    if (Com_CardSeatRoot* tray = game->seatRoot()) tray->addCard(*held);
    if (show) show->updateCoverColor(false);
}

void Com_YangTouch::onTouchOutSeatDown(int seatIdx) {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (blocked(game)) return;
    // Only the top card of the pile can be pressed; an empty seat leaves touchDownCard as it was.
    Pre_YangGameCard* top = game->outSeatTop(seatIdx);
    if (!top) return;
    touchDownCard = top->handleAs(top);
    scaleTo(*top, kHeldScale);
}

void Com_YangTouch::onTouchOutSeatUp(int seatIdx, engine::Vec2 point) {
    Pre_YangGame* game = Pre_YangGame::instance();
    Pre_YangGameCard* held = touchDownCard.get();
    if (blocked(game) || !held) return;
    scaleTo(*held, 1);
    touchDownCard = {};
    engine::Node* seat = game->outSeat(seatIdx);
    if (!seat) return;
    const engine::Vec2 at = seat->worldPosition();
    // The seat counts as a square of one cardUnit around its centre, edges included: at 80, a
    // release 40 off on either axis is accepted, 41 is not.
    const float half = game->cardUnit * 0.5f;
    if (std::abs(point.x - at.x) > half || std::abs(point.y - at.y) > half) return;
    if (Com_CardSeatRoot* tray = game->seatRoot()) tray->addCard(*held);
}

void Com_YangOutSeatTouch::read(const engine::SceneReader& r) {
    seat = r.getInt("seat", 1);
}

// The seat number is enough here, since the press area that got the touch has already settled
// which pile is meant.
void Com_YangOutSeatTouch::onPointerDown(const engine::PointerEventData&) {
    if (Pre_YangGame* game = Pre_YangGame::instance())
        if (Com_YangTouch* touch = game->touch()) touch->onTouchOutSeatDown(seat);
}

void Com_YangOutSeatTouch::onPointerUp(const engine::PointerEventData& e) {
    if (Pre_YangGame* game = Pre_YangGame::instance())
        if (Com_YangTouch* touch = game->touch()) touch->onTouchOutSeatUp(seat, e.position);
}
