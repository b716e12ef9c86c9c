/*
 * Drives a guide through table rows with consecutive ids. showStep has the dialog type a row's
 * text, onTyped then starts the countdown or places the hand, and a tap or the end of the
 * countdown leads to nextStep, which shows the next row or finishes. The subclass decides through
 * virtual hooks which row is last and what a step does. update drives two waits: countdown_ runs
 * while above 0, and the final touch is awaited while finalTouchDelay_ is not negative.
 */
#include "ui/guide/Pre_GuideBase.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/input/PointerInput.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/guide/Com_GuideItem.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"

namespace {
constexpr float kFinalTouchDelay = 0.3f;
}

void Pre_GuideBase::read(const engine::SceneReader& r) {
    r.nodeRef("bg", bg);
    r.nodeRef("dialog", dialog);
    r.nodeRef("hand", hand);
    r.nodeRef("handArea", handArea);
    r.nodeRef("btnSkip", btnSkip);
}

void Pre_GuideBase::describe(nlohmann::json& out) const {
    out["stepId"] = stepId;
    out["step"] = step;
    out["stepIdx"] = stepIdx;
    out["countdown"] = countdown_;
}

void Pre_GuideBase::start() {
    // The callbacks hold a handle instead of a bare pointer, so a click that comes after the guide
    // is gone does nothing.
    auto self = handleAs(this);
    world_ui::onClick(bg, [self] {
        if (auto* g = self.get()) g->onClickBg();
    });
    world_ui::onClick(handArea, [self] {
        if (auto* g = self.get()) g->onClickHand();
    });
}

Com_GuideItem* Pre_GuideBase::item() const {
    engine::Node* n = dialog.get();
    return n ? n->getComponent<Com_GuideItem>() : nullptr;
}

// Neither shows the row nor saves the record; the caller follows up with showStep.
void Pre_GuideBase::begin(const Config::Guide& first) {
    stepId = first.id;
    step = first.step;
    stepIdx = 0;
    Data::userData.guide = step;
    onStepStart(step);
}

void Pre_GuideBase::hideDialogAndHand() {
    if (auto* d = item()) d->hide();
    wv::show(hand, false);
    wv::show(handArea, false);
    // Without this, update would go on counting and move on from a row that has already been left.
    countdown_ = 0;
}

void Pre_GuideBase::setBackgroundEnabled(bool enabled) {
    if (engine::Node* n = bg.get())
        if (auto* b = n->getComponent<engine::Button>()) b->setInteractable(enabled);
}

void Pre_GuideBase::stopTweens() {
    countdown_ = 0;
    if (auto* d = item()) d->hide();
}

void Pre_GuideBase::later(float seconds, std::function<void()> action) {
    auto self = handleAs(this);
    wt::delay(node(), seconds, [self, action = std::move(action)] {
        // This check is what lets callers capture a plain `this` in their actions.
        if (self.get()) action();
    });
}

void Pre_GuideBase::showStep() {
    const Config::Guide* r = row();
    if (!r) return;
    wv::show(hand, false);
    wv::show(handArea, false);
    wv::show(bg, true);
    waitClickToComplete = false;
    // Drops a final touch armed earlier, so that a press can't finish the guide while a row is
    // showing.
    finalTouchDelay_ = -1;
    auto self = handleAs(this);
    if (auto* d = item())
        d->showRow(*r, world_text::get(r->content), [self] {
            if (auto* g = self.get()) g->onTyped();
        });
}

void Pre_GuideBase::onTyped() {
    const Config::Guide* r = row();
    if (!r) return;
    if (r->handAreaStep == 0) startCountdown(r->tmNext);
    if (r->showHand == 1) {
        const engine::Vec2 at{static_cast<float>(r->posHand[0]), static_cast<float>(r->posHand[1])};
        if (engine::Node* h = hand.get()) {
            h->setActive(true);
            h->setAnchoredPosition(at);
        }
        if (engine::Node* area = handArea.get()) {
            const float top = static_cast<float>(r->handArea[0]), bottom = static_cast<float>(r->handArea[1]);
            const float left = static_cast<float>(r->handArea[2]), right = static_cast<float>(r->handArea[3]);
            area->setActive(true);
            area->setSize({left + right, top + bottom});
            // The four numbers are distances from the hand's position to the edges of the area.
            // With the hand at (100, 50), top 40, bottom 20, left 30 and right 70, the size is 100
            // by 60 and the position shifts to (120, 60).
            area->setAnchoredPosition({at.x + (right - left) / 2, at.y + (top - bottom) / 2});
        }
    }
}

void Pre_GuideBase::startCountdown(int seconds) {
    countdown_ = static_cast<float>(std::max(seconds, 0));
    // No countdown shows -1, so the text is set anew even if the previous row stopped at the same
    // number.
    shownSeconds_ = -1;
    showCountdownText();
    // update only watches a countdown above 0, so a row without waiting time has to end here.
    if (seconds <= 0) onCountdownEnd();
}

void Pre_GuideBase::showCountdownText() {
    // Rounded up, 2.3 seconds left reads 3, and 0 is not shown while time remains. The dialog is
    // touched only when the whole number changes.
    const int whole = static_cast<int>(std::ceil(countdown_));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (auto* d = item())
        d->setCountdownText(world_text::format(world_text::get("Guide_nextTm"), {std::to_string(whole)}));
}

void Pre_GuideBase::onCountdownEnd() {
    countdown_ = 0;
    if (isLastRow() && waitsForTouchAtLastCountdown()) {
        armFinalTouch();
        return;
    }
    nextStep();
}

void Pre_GuideBase::armFinalTouch() {
    if (auto* d = item()) d->hide();
    wv::show(bg, false);
    wv::show(handArea, false);
    waitClickToComplete = true;
    finalTouchDelay_ = kFinalTouchDelay;
    // Counts as already pressed, so a finger held down since before must lift before a new press
    // can finish the guide.
    touchWasDown_ = true;
}

void Pre_GuideBase::update(float dt) {
    if (countdown_ > 0) {
        countdown_ -= dt;
        if (countdown_ <= 0)
            onCountdownEnd();
        else
            showCountdownText();
    }
    if (waitClickToComplete && finalTouchDelay_ >= 0) {
        if (finalTouchDelay_ > 0) {
            finalTouchDelay_ = std::max(0.f, finalTouchDelay_ - dt);
            return;
        }
        // Polls the pointer itself, since the background and the hand area are hidden by now and a
        // touch anywhere counts.
        auto* input = scene().system<engine::PointerInput>();
        const bool pressed = input && input->isPressed();
        if (pressed && !touchWasDown_) {
            finalTouchDelay_ = -1;
            finish();
            return;
        }
        touchWasDown_ = pressed;
    }
}

void Pre_GuideBase::onClickBg() {
    Com_GuideItem* d = item();
    if (d && d->typing()) {
        // The first tap only completes the text, which also runs onTyped; it takes another tap to
        // move on.
        d->finishTyping();
        return;
    }
    const Config::Guide* r = row();
    if (!r || !d || !d->node().activeSelf()) return;  // nothing shown: the tap is not for the guide
    countdown_ = 0;
    // A row with value 1 stays until its hand area is tapped.
    if (r->handAreaStep != 1) nextStep();
}

void Pre_GuideBase::onClickHand() {
    const Config::Guide* r = row();
    if (!r) return;
    if (r->handAreaStep == 1) {
        onHandAction(step);
        return;
    }
    onClickBg();
}

void Pre_GuideBase::nextStep() {
    hideDialogAndHand();
    if (isLastRow()) {
        finish();
        return;
    }
    const Config::Guide* next = Config::Guide::get(stepId + 1);
    if (!next) {
        finish();
        return;
    }
    // Within a step only stepIdx grows; entering another step resets it to 0, and the record is
    // saved before the step's own effect runs.
    stepId = next->id;
    bool entered = false;
    if (next->step == step) {
        ++stepIdx;
    } else {
        entered = true;
        step = next->step;
        Data::userData.guide = step;
        Data::saveUserData(false);
        stepIdx = 0;
        onStepStart(step);
    }
    // A step that shows no row on entry leaves the guide waiting for the subclass to go on.
    if (!entered || showsRowOnEnter(step)) showStep();
}
