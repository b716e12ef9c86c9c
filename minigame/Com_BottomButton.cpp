/*
 * Connects the unlock and prop buttons of the current Pre_YangGame to their handlers and carries
 * out what they grant. An unlock press goes through watchAdvert, whose grant later hides the
 * button and either enlarges the tray or reveals a prop button. A prop press checks that it can
 * act, hides its button, changes the tray or the board and counts the use. The game is looked up
 * anew on each press, since a grant may arrive long after the press that asked for it.
 */
#include "minigame/Com_BottomButton.h"

#include "boost/AdService.h"
#include "cloud/Count.h"
#include "cloud/YanCountData.h"
#include "framework/GameServices.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangDeal.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

namespace {

// Positions in propBtns. They run one behind AdIndex because the added seat has no prop button:
// moving out is 1 among the unlock buttons and 0 here.
enum PropIndex { kMoveOut = 0, kBack = 1, kReset = 2 };
enum AdIndex { kAdAddSeat = 0, kAdMoveOut = 1, kAdBack = 2, kAdReset = 3 };

// A missing game counts as blocked, so a handler that gets past this check may use the pointer.
bool blocked(const Pre_YangGame* game) {
    return !game || game->gameFailed || game->gameSuccess;
}

engine::Node* propButton(int index) {
    const Pre_YangGame* game = Pre_YangGame::instance();
    if (!game || index >= static_cast<int>(game->propBtns.size())) return nullptr;
    return game->propBtns[static_cast<std::size_t>(index)].get();
}

void revealProp(int index) {
    if (engine::Node* prop = propButton(index)) prop->setActive(true);
}

}  // namespace

void Com_BottomButton::start() {
    hook();
}

// Called from start and from showUnlockButtons, whichever finds a game first. hooked_ is set only
// once there is a game, so an early call leaves the work to a later one, and no button gets a
// second handler.
void Com_BottomButton::hook() {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (hooked_ || !game) return;
    hooked_ = true;
    auto self = handleAs(this);
    using Handler = void (Com_BottomButton::*)(engine::Node&);
    // The click holds weak references only, so a press does nothing once this component or the
    // button is gone.
    auto bind = [self](const engine::WeakRef<engine::Node>& button, Handler handler) {
        engine::WeakRef<engine::Node> pressed = button;
        ui::onClick(button, [self, pressed, handler] {
            Com_BottomButton* bottom = self.get();
            engine::Node* btn = pressed.get();
            if (bottom && btn) (bottom->*handler)(*btn);
        });
    };
    const Handler unlocks[4] = {
        &Com_BottomButton::onClickButtonAddSeat, &Com_BottomButton::onClickButtonMoveOut_ad,
        &Com_BottomButton::onClickButtonBack_ad, &Com_BottomButton::onClickButtonReset_ad};
    const Handler props[3] = {&Com_BottomButton::onClickButtonMoveOut_prop,
                              &Com_BottomButton::onClickButtonBack_prop,
                              &Com_BottomButton::onClickButtonReset_prop};
    // Buttons and handlers are paired by position, so the order of both lists matters. The second
    // bound leaves surplus buttons unbound, and a shorter list is simply bound as far as it goes.
    for (std::size_t i = 0; i < game->adBtns.size() && i < 4; ++i) bind(game->adBtns[i], unlocks[i]);
    for (std::size_t i = 0; i < game->propBtns.size() && i < 3; ++i) bind(game->propBtns[i], props[i]);
}

void Com_BottomButton::showUnlockButtons() {
    hook();
    Pre_YangGame* game = Pre_YangGame::instance();
    if (!game) return;
    for (const auto& btn : game->adBtns) ui::show(btn, true);
    for (const auto& btn : game->propBtns) ui::show(btn, false);
}

// True means the advert was asked to show, not that the reward was given. The click is counted
// before the load check, so presses that end in the tip count too. Being a plain function pointer,
// grant cannot capture anything and receives the button as its argument.
bool Com_BottomButton::watchAdvert(int adIndex, engine::Node& btn, void (*grant)(engine::Node& btn)) {
    if (blocked(Pre_YangGame::instance())) return false;
    const char* type = kAdTypes[adIndex];
    Count::instance().addClickAdBtnCount(type);
    AdItem& ad = AdService::getAd(type);
    if (!ad.isLoaded()) {
        Tips::show(ui::text("Tips_NoAd"));
        return false;
    }
    // The button may be destroyed while the advert runs; the grant is then skipped.
    engine::WeakRef<engine::Node> button = btn.handle();
    ad.Show([button, grant] {
        if (engine::Node* b = button.get()) grant(*b);
    });
    return true;
}

void Com_BottomButton::onClickButtonAddSeat(engine::Node& btn) {
    watchAdvert(kAdAddSeat, btn, [](engine::Node& b) {
        b.setActive(false);
        if (Pre_YangGame* game = Pre_YangGame::instance())
            if (Com_CardSeatRoot* tray = game->seatRoot()) tray->setSeatNum(kSeatsWithProp);
    });
}

void Com_BottomButton::onClickButtonMoveOut_ad(engine::Node& btn) {
    watchAdvert(kAdMoveOut, btn, [](engine::Node& b) {
        b.setActive(false);
        revealProp(kMoveOut);
    });
}

void Com_BottomButton::onClickButtonBack_ad(engine::Node& btn) {
    watchAdvert(kAdBack, btn, [](engine::Node& b) {
        b.setActive(false);
        revealProp(kBack);
    });
}

void Com_BottomButton::onClickButtonReset_ad(engine::Node& btn) {
    watchAdvert(kAdReset, btn, [](engine::Node& b) {
        b.setActive(false);
        revealProp(kReset);
    });
}

void Com_BottomButton::onClickButtonMoveOut_prop(engine::Node& btn) {
    Pre_YangGame* game = Pre_YangGame::instance();
    Com_CardSeatRoot* tray = game ? game->seatRoot() : nullptr;
    // Checked before the button hides, so pressing with an empty tray does not use up the prop.
    if (blocked(game) || !tray || tray->empty()) return;
    btn.setActive(false);
    tray->moveOutPreCard();
    YanCountData::adRemoveUse(game->level);
}

void Com_BottomButton::onClickButtonBack_prop(engine::Node& btn) {
    Pre_YangGame* game = Pre_YangGame::instance();
    Com_CardSeatRoot* tray = game ? game->seatRoot() : nullptr;
    if (blocked(game) || !tray) return;
    // No card is remembered after a move-out, an undo or the removal of the last pick; the button
    // then stays for a later pick.
    Pre_YangGameCard* last = tray->lastCard.get();
    if (!last || last->node().isDestroying()) return;
    btn.setActive(false);
    tray->backLastCard();
    YanCountData::adBackUse(game->level);
}

void Com_BottomButton::onClickButtonReset_prop(engine::Node& btn) {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (blocked(game)) return;
    btn.setActive(false);
    // The pictures are collected, shuffled and handed back to the same cards, so the number of
    // each kind on the board stays as it was: 1, 1, 2 may become 2, 1, 1. Tray cards keep theirs
    // unless they are also in this list.
    const std::vector<Pre_YangGameCard*> board = game->boardCards();
    std::vector<std::int32_t> shapes;
    shapes.reserve(board.size());
    for (const Pre_YangGameCard* card : board) shapes.push_back(card->shape);
    YangDeal::shuffle(shapes, GameServices::get().random());
    for (std::size_t i = 0; i < board.size(); ++i) board[i]->changeShape(shapes[i]);
    YanCountData::adResetUse(game->level);
}
