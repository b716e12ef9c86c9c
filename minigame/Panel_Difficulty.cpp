/*
 * Runs the banners' timed passage: in from the right, a pause, out to the left and gone, 0.5 + 1.5
 * + 0.5 = 2.5 seconds in all. Each step starts the next from its callback; a subclass supplies the
 * title key and may act when the slide-out begins. The opening banner uses that moment, 2 seconds
 * in, to send its gift box to the game's closed one.
 */
#include "minigame/Panel_Difficulty.h"

#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "minigame/Pre_YangGame.h"
#include "ui/UiView.h"

void YangBanner::read(const engine::SceneReader& r) {
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("txtTip", txtTip);
}

void YangBanner::start() {
    ui::setText(txtTitle, ui::text(titleKey()));
    ui::setText(txtTip, ui::text("Sheep_HardUpTips"));
    engine::Node& root = node();
    // Only x is moved off to the side; the height set in the template is kept.
    root.setLocalPosition(engine::Vec2{kSlideX, root.localPosition().y});
    // Held weakly and resolved again in each callback, because the banner may be destroyed between
    // two steps.
    auto self = handleAs(this);
    engine::tweenLocalX(root, 0, kSlideTime).onComplete([self] {
        YangBanner* banner = self.get();
        if (!banner) return;
        engine::TweenSystem::of(banner->scene())
            .delayedCall(kStay,
                         [self] {
                             YangBanner* b = self.get();
                             if (!b) return;
                             b->onSlideOut();
                             engine::tweenLocalX(b->node(), -kSlideX, kSlideTime).onComplete([self] {
                                 if (YangBanner* gone = self.get()) gone->node().destroy();
                             });
                         })
            .linkTo(banner->node());
    });
}

void Panel_DifficultyBox::read(const engine::SceneReader& r) {
    YangBanner::read(r);
    r.nodeRef("giftBox", giftBox);
}

void Panel_DifficultyBox::onSlideOut() {
    Pre_YangGame* game = Pre_YangGame::instance();
    engine::Node* box = giftBox.get();
    engine::Node* target = game ? game->giftBox.get() : nullptr;
    if (!box || !target) return;
    // The box leaves the banner and flies over the screen to where the closed box waits.
    engine::Node* parent = target->parent();
    if (parent && parent->parent()) parent = parent->parent();
    if (!parent) return;
    // Has to leave the banner before the flight: as its child it would slide along and be
    // destroyed with it.
    box->setParent(*parent, true);
    // The tween works in the parent's frame, so the target's world position is converted after the
    // new parent is known.
    const engine::Vec2 place = parent->worldToLocal(target->worldPosition());
    auto boxRef = box->handle();
    auto targetRef = target->handle();
    // On landing the closed box takes the place of the flown one. Each is checked by itself, as
    // either may be destroyed during the flight.
    engine::tweenLocalPosition(*box, place, kSlideTime).onComplete([boxRef, targetRef] {
        if (engine::Node* flown = boxRef.get()) flown->destroy();
        if (engine::Node* closed = targetRef.get()) closed->setActive(true);
    });
}
