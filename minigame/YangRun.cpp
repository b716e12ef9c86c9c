/*
 * Keeps the rules of one run over two levels, apart from any drawing. Cards move between the
 * board, the tray and the out-seats, and every pick ends in putInTray, which alone decides between
 * a triple, a cleared level, a pass and a failure. The constructor deals nothing, so restart()
 * must succeed before the first pick. Props and the revive change the same three places and are
 * each spent once per run.
 */
#include "minigame/YangRun.h"

#include "engine/platform/Random.h"
#include "minigame/YangDeal.h"

YangRun::YangRun(YanConfig config, int pictureCount, std::vector<int> quotas, engine::Random& random)
    : config_(std::move(config)), pictureCount_(pictureCount), quotas_(std::move(quotas)), random_(random) {
    // A formation that cannot be dealt would leave an empty board that counts as cleared.
    dropUndealableFormations(config_, pictureCount_, quotas_);
}

bool YangRun::restart() {
    if (!config_.playable()) return false;
    gameFailed_ = gameSuccess_ = hasRevived_ = false;
    // Props, the revive and the extra seat are reset only here, so they carry over from level 1 to
    // level 2.
    props_.fill(YangPropStage::Locked);
    tray_.setSeatNum(YangTray::defaultSeatNum);
    dealLevel(1);
    return true;
}

void YangRun::dealLevel(int level) {
    level_ = level;
    const std::vector<Formation>& pool = level == 1 ? config_.levelFormations1 : config_.levelFormations2;
    // The pool must not be empty; restart() makes sure of that through playable() before any level
    // is dealt.
    formation_ = pool[static_cast<std::size_t>(random_.range(0, static_cast<int>(pool.size())))];
    tray_.clear();
    for (YangCardList& seat : outSeats_) seat.clear();
    cardList_ = YangDeal::deal(formation_, pictureCount_, quotas_, random_, nextId_);
    // The counter is never set back, even by restart(), so a card id from an earlier deal cannot
    // match a new card.
    nextId_ += static_cast<int>(cardList_.size());
}

bool YangRun::boardCleared() const {
    if (!cardList_.empty() || !tray_.empty()) return false;
    for (const YangCardList& seat : outSeats_)
        if (!seat.empty()) return false;
    return true;
}

YangPickResult YangRun::pickAt(std::int32_t cellX, std::int32_t cellY) {
    if (inputBlocked()) return YangPickResult::Ignored;
    const int i = YangBoard::getCardByIxIy(cardList_, cellX, cellY);
    if (i < 0) return YangPickResult::Ignored;
    // Passes the id on, not the index, so both ways of picking share the same checks.
    return pickCard(cardList_[static_cast<std::size_t>(i)].id);
}

YangPickResult YangRun::pickCard(int id) {
    if (inputBlocked()) return YangPickResult::Ignored;
    const int i = YangBoard::indexOfId(cardList_, id);
    if (i < 0 || !cardList_[static_cast<std::size_t>(i)].onTop) return YangPickResult::Ignored;
    // A copy is needed, since the erase on the next line would leave a reference pointing at
    // another card or past the end.
    const YangCard card = cardList_[static_cast<std::size_t>(i)];
    cardList_.erase(cardList_.begin() + i);
    // Taking a card away may free the cards beneath it; erasing keeps the layer order this relies
    // on.
    YangBoard::updateCoverColor(cardList_);
    return putInTray(card);
}

YangPickResult YangRun::pickOutSeat(int seat) {
    if (inputBlocked() || seat < 0 || seat >= YangTray::outSeatCount) return YangPickResult::Ignored;
    YangCardList& stack = outSeats_[static_cast<std::size_t>(seat)];
    if (stack.empty()) return YangPickResult::Ignored;
    // An out-seat is a stack: only the card put there last can be taken.
    const YangCard card = stack.back();
    stack.pop_back();
    return putInTray(card);
}

YangPickResult YangRun::putInTray(const YangCard& card) {
    const YangTray::AddResult added = tray_.addCard(card);
    if (added.fails) {
        gameFailed_ = true;
        return YangPickResult::Failed;
    }
    // Only a completed triple removes cards from the tray, so the board can be found cleared only
    // beyond this point.
    if (!tray_.disposeCard(card.id)) return YangPickResult::InTray;
    if (!boardCleared()) return YangPickResult::Triple;
    if (level_ == 1) {
        // Level 2 is already dealt when LevelCleared is returned, so the caller then sees the new
        // board and not the emptied one.
        dealLevel(2);
        return YangPickResult::LevelCleared;
    }
    gameSuccess_ = true;
    return YangPickResult::Passed;
}

bool YangRun::unlockProp(YangProp prop) {
    YangPropStage& stage = props_[static_cast<std::size_t>(prop)];
    if (stage != YangPropStage::Locked) return false;
    // The extra seat works from the moment it is unlocked and skips Ready; the other props wait in
    // Ready for their own use call.
    if (prop == YangProp::AddSeat) {
        stage = YangPropStage::Used;
        tray_.setSeatNum(YangTray::defaultSeatNum + 1);
    } else {
        stage = YangPropStage::Ready;
    }
    return true;
}

bool YangRun::useMoveOut() {
    YangPropStage& stage = props_[static_cast<std::size_t>(YangProp::MoveOut)];
    // All refusals come before the stage changes, so a use with an empty tray does not cost the
    // prop.
    if (inputBlocked() || stage != YangPropStage::Ready || tray_.empty()) return false;
    stage = YangPropStage::Used;
    std::vector<YangCard> out = tray_.moveOutPreCard();
    // Card i goes on top of seat i, so the tray must hand out no more cards than there are
    // out-seats.
    for (std::size_t i = 0; i < out.size(); ++i) outSeats_[i].push_back(out[i]);
    return true;
}

bool YangRun::useBack() {
    YangPropStage& stage = props_[static_cast<std::size_t>(YangProp::Back)];
    if (inputBlocked() || stage != YangPropStage::Ready || !tray_.lastCardId()) return false;
    std::optional<YangCard> card = tray_.backLastCard();
    if (!card) return false;
    stage = YangPropStage::Used;
    cardList_.push_back(*card);
    // Standing last, the returned card has no later card to cover it and comes back free, while
    // the cards under it become covered again; the sort then restores the layer order.
    YangBoard::updateCoverColor(cardList_);
    YangBoard::updateLayer(cardList_);
    return true;
}

bool YangRun::useReset() {
    YangPropStage& stage = props_[static_cast<std::size_t>(YangProp::Reset)];
    if (inputBlocked() || stage != YangPropStage::Ready) return false;
    stage = YangPropStage::Used;
    std::vector<std::int32_t> shapes;
    shapes.reserve(cardList_.size());
    // Only the shapes on the board are exchanged. The count of each shape stays the same, so the
    // triples begun in the tray can still be completed, and places, ids and cover state do not
    // change.
    for (const YangCard& card : cardList_) shapes.push_back(card.shape);
    YangDeal::shuffle(shapes, random_);
    for (std::size_t i = 0; i < cardList_.size(); ++i) cardList_[i].shape = shapes[i];
    return true;
}

bool YangRun::revive() {
    // A revive needs a failed run and works once; only restart() makes it available again.
    if (!gameFailed_ || hasRevived_) return false;
    hasRevived_ = true;
    gameFailed_ = gameSuccess_ = false;
    // Does the same as the move-out prop but leaves that prop's stage alone, so it can still be
    // used afterwards.
    std::vector<YangCard> out = tray_.moveOutPreCard();
    for (std::size_t i = 0; i < out.size(); ++i) outSeats_[i].push_back(out[i]);
    return true;
}
