/*
 * Runs one card on the screen: it keeps the card's grid block and picture, tints it by whether it
 * is free, and moves it in two separate ways. Straight flights are stepped by update toward the
 * point that moveTo stored, and end by running the pending callback. The shuffle swirl is a chain
 * of tweens that changeShape starts and stopSwirl cuts short. Cell positions, pictures and layers
 * come from the current Pre_YangGame, so without an instance those steps are skipped.
 */
#include "minigame/Pre_YangGameCard.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "framework/GameServices.h"
#include "minigame/Pre_YangGame.h"
#include "ui/UiView.h"

namespace {
// Compared with a squared distance, so it stands for 0.00001 units.
constexpr float kArrived = 1e-10f;
constexpr float kSwirlOut = 0.1f;
constexpr float kSwirlTurns = 2.0f;
constexpr float kSwirlBack = 0.1f;
}  // namespace

void Pre_YangGameCard::read(const engine::SceneReader& r) {
    r.nodeRef("bg", bg);
    r.nodeRef("pic", pic);
    moveSpeed = r.getFloat("moveSpeed", kMoveSpeed);
}

void Pre_YangGameCard::describe(nlohmann::json& out) const {
    out["id"] = id;
    out["cell"] = {ix, iy};
    out["layer"] = layer;
    out["shape"] = shape;
    out["onTop"] = onTop;
}

YangCard Pre_YangGameCard::rules() const {
    YangCard card;
    card.id = id;
    card.ix = ix;
    card.iy = iy;
    card.layer = layer;
    card.shape = shape;
    card.onTop = onTop;
    return card;
}

// ex and ey are the last cells inside the block, so ix 5 gives ex 12. The local position is the
// block's centre: with unit 15, cell (5, 5) lands at (135, -135).
void Pre_YangGameCard::setIxIy(std::int32_t cellX, std::int32_t cellY) {
    ix = cellX;
    iy = cellY;
    ex = ix + YanGrid::cardSpan - 1;
    ey = iy + YanGrid::cardSpan - 1;
    if (Pre_YangGame* game = Pre_YangGame::instance())
        node().setLocalPosition(engine::Vec2{game->getCardXFromIx(ix), game->getCardYFromIy(iy)});
}

void Pre_YangGameCard::setShape(std::int32_t newShape) {
    shape = newShape;
    showPicture(shape);
}

void Pre_YangGameCard::showPicture(std::int32_t pictureShape) {
    const Pre_YangGame* game = Pre_YangGame::instance();
    // The sign is tested before the cast, because -1 as a size_t would be a huge index. An index
    // outside the list leaves the old picture in place.
    if (!game || pictureShape < 0 || static_cast<std::size_t>(pictureShape) >= game->shapeList.size()) return;
    ui::setSprite(pic, game->shapeList[static_cast<std::size_t>(pictureShape)]);
}

void Pre_YangGameCard::tint(engine::Color color) {
    ui::setColor(bg, color);
    ui::setColor(pic, color);
}

void Pre_YangGameCard::setDown(bool init) {
    if (!init && !onTop) return;
    onTop = false;
    tint(kCoverTint);
}

void Pre_YangGameCard::setUp(bool init) {
    // A new card starts with onTop true, so its first setUp must pass init or the tint would be
    // skipped.
    if (!init && onTop) return;
    onTop = true;
    tint(engine::Color::white());
}

void Pre_YangGameCard::moveTo(engine::Vec2 target, std::function<void()> callback) {
    target_ = target;
    needMove_ = true;
    if (callback) moveEndCallback_ = std::move(callback);
}

void Pre_YangGameCard::update(float dt) {
    if (!needMove_) return;
    const engine::Vec3 at = node().localPosition();
    const float dx = target_.x - at.x;
    const float dy = target_.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = moveSpeed * dt;
    // Also catches a distance of 0, which would divide by zero below. At speed 2500 and dt 0.02 a
    // step is 50, so a flight of 120 has 70 left, then 20, then lands exactly.
    if (distance <= step) {
        node().setLocalPosition(target_);
    } else {
        node().setLocalPosition(engine::Vec2{at.x + dx / distance * step, at.y + dy / distance * step});
    }
    const engine::Vec3 now = node().localPosition();
    const float ddx = target_.x - now.x;
    const float ddy = target_.y - now.y;
    if (ddx * ddx + ddy * ddy >= kArrived) return;
    // Cleared before the callback runs, so a moveTo made inside it is not cancelled afterwards.
    needMove_ = false;
    // The callback may send the card on again or destroy it.
    std::function<void()> done = std::move(moveEndCallback_);
    // A moved-from std::function has an unspecified value. Without this reset, a later moveTo
    // without a callback could run the old one again.
    moveEndCallback_ = {};
    if (done) done();
}

void Pre_YangGameCard::changeShape(std::int32_t newShape) {
    shape = newShape;
    Pre_YangGame* game = Pre_YangGame::instance();
    engine::Node* layerNode = game ? game->cardLayer.get() : nullptr;
    // The swirl ends at board cell coordinates, which hold only in the card layer's frame, so a
    // card under another parent just swaps its picture.
    if (!layerNode || node().parent() != layerNode) {
        showPicture(shape);
        return;
    }
    // The swirl turns round the middle of the board, so the cards stay in sight.
    auto& random = GameServices::get().random();
    const engine::Vec2 size = layerNode->size();
    const engine::Vec2 centre{size.x / 2, -size.y / 2};
    const engine::Vec3 at = node().localPosition();
    const float theta = std::atan2(at.y - centre.y, at.x - centre.x);
    const float radius = size.x * random.range(0.3f, 0.5f);
    const float turns = random.range(3.0f, 5.0f);
    const engine::Vec2 home{game->getCardXFromIx(ix), game->getCardYFromIy(iy)};
    swirling_ = true;
    // The card may be destroyed while the tweens run, so each callback looks it up again through
    // this handle.
    auto self = handleAs(this);
    const engine::Vec2 out{centre.x + radius * std::cos(theta), centre.y + radius * std::sin(theta)};
    engine::tweenLocalPosition(node(), out, kSwirlOut)
        .setEase(engine::Ease::Linear)
        .onComplete([self, centre, radius, theta, turns, home] {
            Pre_YangGameCard* card = self.get();
            if (!card) return;
            // Both lambdas below need the same angle after this callback has returned, hence the
            // shared float.
            auto angle = std::make_shared<float>(theta);
            auto& system = engine::TweenSystem::of(card->scene());
            system
                .to<float>([angle] { return *angle; },
                           [self, angle, centre, radius](const float& a) {
                               *angle = a;
                               if (Pre_YangGameCard* c = self.get())
                                   c->node().setLocalPosition(engine::Vec2{centre.x + radius * std::cos(a),
                                                                           centre.y + radius * std::sin(a)});
                           },
                           theta + turns * 2 * std::numbers::pi_v<float>, kSwirlTurns)
                .linkTo(card->node())
                .onComplete([self, home] {
                    Pre_YangGameCard* c = self.get();
                    if (!c) return;
                    // Reads the shape at this moment instead of capturing it, so the picture shown
                    // matches the latest rules.
                    c->showPicture(c->shape);
                    engine::tweenLocalPosition(c->node(), home, kSwirlBack).onComplete([self] {
                        if (Pre_YangGameCard* done = self.get()) done->swirling_ = false;
                    });
                });
        });
}

void Pre_YangGameCard::stopSwirl() {
    // A scale tween cut off midway would leave the card at an odd size, so the scale is set back
    // to 1 as well.
    engine::TweenSystem::of(scene()).killTweensOf(node());
    node().rect().localScale = {1, 1, 1};
    if (!swirling_) return;
    swirling_ = false;
    // The swirl shows the new picture only after its turns; a card stopped before that would still
    // show the old one.
    showPicture(shape);
}

void Pre_YangGameCard::reparent(const engine::WeakRef<engine::Node>& layerRef) {
    if (engine::Node* layerNode = layerRef.get()) node().setParent(*layerNode, true);
}

void Pre_YangGameCard::setToCardLayer() {
    if (Pre_YangGame* game = Pre_YangGame::instance()) reparent(game->cardLayer);
}

void Pre_YangGameCard::setToCardMoveLayer() {
    if (Pre_YangGame* game = Pre_YangGame::instance()) reparent(game->cardMoveLayer);
}

void Pre_YangGameCard::setToSeatLayer() {
    if (Pre_YangGame* game = Pre_YangGame::instance()) reparent(game->seatLayer);
}

void Pre_YangGameCard::setToOutSeatLayer(int seatIdx) {
    Pre_YangGame* game = Pre_YangGame::instance();
    if (engine::Node* seat = game ? game->outSeat(seatIdx) : nullptr) node().setParent(*seat, true);
}
