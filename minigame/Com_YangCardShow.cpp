/*
 * Puts a dealt formation on the board and keeps the board consistent as cards leave it. The shared
 * state is the game's cardList: a deal empties and refills it, the colour pass relies on its order
 * to find covering cards, and the sort rewrites it. A deal ends with a colour pass; later the
 * touch code asks for another when a card is picked, and for a sort when a card is put back.
 * Without a running game each method does nothing.
 */
#include "minigame/Com_YangCardShow.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Com_YangTouch.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangDeal.h"

void Com_YangCardShow::initShow() {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (!game) return;
    for (Pre_YangGameCard* card : game->boardCards()) card->node().destroy();
    game->cardList.clear();
    // Walks by index, which works only while destroy() leaves the child in its parent's list for
    // the moment; a list that shrank at once would make the loop skip every second child.
    auto destroyChildren = [](engine::Node* parent) {
        if (!parent) return;
        for (std::size_t i = 0; i < parent->childCount(); ++i) parent->child(i)->destroy();
    };
    for (int seat = 1; seat <= 3; ++seat) destroyChildren(game->outSeat(seat));
    destroyChildren(game->seatLayer.get());
    if (Com_CardSeatRoot* tray = game->seatRoot()) tray->clear();
    if (Com_YangTouch* touch = game->touch()) touch->touchDownCard = {};
    // A card held in the move layer when the deal came goes with the rest.
    destroyChildren(game->cardMoveLayer.get());

    engine::Node* layerNode = game->cardLayer.get();
    if (!layerNode) return;
    const YangCardList dealt = YangDeal::deal(game->formation, static_cast<int>(game->shapeList.size()),
                                              Pre_YangGame::quotas(), GameServices::get().random(), nextId_);
    // Moved on before the size check, so a refused deal uses up its numbers too: nine cards dealt
    // from 0 leave 9 for the next deal.
    nextId_ += static_cast<int>(dealt.size());
    // A result of the wrong size is refused whole. The old cards are already on their way out, so
    // the board stays empty.
    if (dealt.size() != game->formation.cards.size()) {
        engine::Log::error("Mini-game: the formation of level " + std::to_string(game->level) +
                           " could not be dealt");
        return;
    }
    for (const YangCard& rules : dealt) {
        engine::Node* made = GameServices::get().instantiate(game->cardTemplate, *layerNode);
        Pre_YangGameCard* card = made ? made->getComponent<Pre_YangGameCard>() : nullptr;
        if (!card) {
            if (made) made->destroy();
            engine::Log::error("Mini-game: the card template " + game->cardTemplate +
                               " has no Pre_YangGameCard");
            return;
        }
        made->setName("card_" + std::to_string(rules.id));
        card->id = rules.id;
        card->setIxIy(rules.ix, rules.iy);
        card->layer = rules.layer;
        card->setShape(rules.shape);
        game->cardList.push_back(card->handleAs(card));
    }
    updateCoverColor(true);
}

void Com_YangCardShow::updateCoverColor(bool init) {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (!game) return;
    const std::vector<Pre_YangGameCard*> cards = game->boardCards();
    // Looks only at cards further on in the list, so cardList must run from lower to higher layers
    // or a cover would be missed. With layers 0, 0, 1 the first card can be covered by the third
    // alone.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Pre_YangGameCard& card = *cards[i];
        bool covered = false;
        for (std::size_t j = i + 1; j < cards.size() && !covered; ++j)
            covered = cards[j]->layer > card.layer && card.isCardCover(*cards[j]);
        if (covered)
            card.setDown(init);
        else
            card.setUp(init);
    }
}

void Com_YangCardShow::updateLayer() {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (!game) return;
    std::vector<Pre_YangGameCard*> cards = game->boardCards();
    // Cards on (layer 1, row 0), (layer 0, row 5), (layer 0, row 2) end up as (0, 2), (0, 5), (1,
    // 0); equal ones keep their order.
    std::stable_sort(cards.begin(), cards.end(), [](const Pre_YangGameCard* a, const Pre_YangGameCard* b) {
        return a->layer != b->layer ? a->layer < b->layer : a->iy < b->iy;
    });
    game->cardList.clear();
    // Counts only the cards lying in the card layer, so their indices have no gaps: with the
    // second of three held, the others get 0 and 1.
    int drawIndex = 0;
    for (Pre_YangGameCard* card : cards) {
        game->cardList.push_back(card->handleAs(card));
        // A card held or flying back lies in another layer until it is home.
        if (card->node().parent() == game->cardLayer.get()) card->node().setSiblingIndex(drawIndex++);
    }
}
