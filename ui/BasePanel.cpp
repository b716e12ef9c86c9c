#include "ui/BasePanel.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/DrawnAsOne.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "framework/DisplayOptions.h"
#include "framework/Events.h"
#include "framework/SceneGameObjs.h"
#include "ui/UiView.h"

int BasePanel::OpenCount = 0;

namespace {

// The body's scale moves in whole steps: every picture and text of a panel is rasterised at the
// size it is drawn, so a smooth scale would make new rasters on every frame of every opening; in
// steps the same few sizes serve each opening, at no visible cost over 0.3 s.
constexpr float kScaleSteps = 12;

float stepped(float scale) {
    return std::round(scale * kScaleSteps) / kScaleSteps;
}

engine::TweenHandle tweenSteppedScale(engine::Node& body, float to, float tm) {
    auto ref = body.handle();
    auto value = std::make_shared<float>(body.rect().localScale.x);
    return engine::tweenFloat(
        body, [value] { return *value; },
        [ref, value](const float& v) {
            *value = v;
            if (auto* n = ref.get()) n->rect().localScale = {stepped(v), stepped(v), 1};
        },
        to, tm);
}

/// While the body moves or scales as a whole, it is drawn from one picture of it at rest: the
/// frames of the animation then cost a copy each rather than every piece drawn at a passing size.
void drawAsOneAtRest(engine::Node& body, engine::Vec2 restScale) {
    auto* whole = body.getComponent<engine::DrawnAsOne>();
    if (!whole) whole = &body.addComponent<engine::DrawnAsOne>();
    whole->restScale = restScale;
    whole->retake();
    whole->setEnabled(true);
}

void drawPieceByPiece(engine::Node& body) {
    if (auto* whole = body.getComponent<engine::DrawnAsOne>()) whole->setEnabled(false);
}

}  // namespace

void BasePanel::resetStatics() {
    OpenCount = 0;
    openingCount_ = 0;
    closingCount_ = 0;
}

void BasePanel::read(const engine::SceneReader& r) {
    r.nodeRef("bg", bg);
    r.nodeRef("root", root);
    const std::string kind = r.getString("ani", "scale");
    if (kind == "scale")
        ani = Ani::Scale;
    else if (kind == "bottom")
        ani = Ani::Bottom;
    else if (kind == "none")
        ani = Ani::None;
    else
        r.error("BasePanel.ani must be \"scale\", \"bottom\" or \"none\", not \"" + kind + "\"");
}

void BasePanel::describe(nlohmann::json& out) const {
    out["open"] = counted_;
    out["leaving"] = leaving_;
}

void BasePanel::start() {
    auto self = handleAs(this);
    ui::onClick(bg, [self] {
        if (auto* p = self.get()) p->close();
    });
}

void BasePanel::open() {
    if (counted_ || destroyed_) return;
    if (auto* objs = SceneGameObjs::instance())
        if (auto* layer = objs->PanelLayer.get())
            if (node().parent() != layer) node().setParent(*layer);
    node().setActive(true);
    addEvent();
    subscribed_ = true;
    listenToLanguage();
    counted_ = true;
    ++OpenCount;
    switch (ani) {
        case Ani::Scale:
            aniRootOpen_Scale(0, 1, kAniTime);
            break;
        case Ani::Bottom:
            aniRootOpen_FromBottom(kBottomOffset, 0, kAniTime);
            break;
        case Ani::None:
            break;
    }
    updateShow();
}

void BasePanel::close() {
    if (leaving_ || opening() || closing()) return;
    auto self = handleAs(this);
    auto done = [self] {
        if (auto* p = self.get()) p->destory();
    };
    switch (ani) {
        case Ani::Scale:
            aniRootHide_Scale(done, 0, kAniTime);
            break;
        case Ani::Bottom:
            aniRootHide_ToBottom(done, kBottomOffset, kAniTime);
            break;
        case Ani::None:
            leaving_ = true;
            freezeButtons();
            destory();
            break;
    }
}

void BasePanel::hide() {
    node().setActive(false);
    if (subscribed_) removeEvent();
    subscribed_ = false;
}

void BasePanel::listenToLanguage() {
    auto self = handleAs(this);
    languageChanged_ = Events::Changed_language.connect([self] {
        BasePanel* p = self.get();
        if (p && !p->leaving_ && p->node().activeInHierarchy()) p->updateShow();
    });
}

void BasePanel::destory() {
    if (destroyed_) return;
    destroyed_ = true;
    leaving_ = true;
    freezeButtons();
    finish();
    node().destroy();
    if (subscribed_) removeEvent();
    subscribed_ = false;
    if (counted_) {
        counted_ = false;
        --OpenCount;
    }
    if (auto action = std::exchange(onCloseCallBackOnce_, {})) action();
    if (OpenCount == 0) Events::trig_PanelAllClosed();
}

void BasePanel::onDestroy() {
    // Destroyed with its parent (the game ending) rather than closed: keep the counts right.
    finish();
    if (destroyed_) return;
    destroyed_ = true;
    if (subscribed_) removeEvent();
    if (counted_) --OpenCount;
    counted_ = false;
}

void BasePanel::freezeButtons() {
    std::vector<engine::Button*> buttons;
    node().getComponentsInChildren<engine::Button>(buttons);
    for (auto* b : buttons) b->setEnabled(false);
}

void BasePanel::begin(Running what) {
    finish();
    running_ = what;
    if (what == Running::Opening) ++openingCount_;
    if (what == Running::Closing) ++closingCount_;
}

void BasePanel::finish() {
    if (running_ == Running::Opening) --openingCount_;
    if (running_ == Running::Closing) --closingCount_;
    running_ = Running::Nothing;
}

void BasePanel::aniRootOpen_Scale(float from, float to, float tm) {
    begin(Running::Opening);
    engine::Node& b = body();
    b.rect().localScale = {from, from, 1};
    drawAsOneAtRest(b, {to, to});
    auto self = handleAs(this);
    tweenSteppedScale(b, to, DisplayOptions::tweenTime(tm)).onComplete([self] {
        if (auto* p = self.get()) {
            p->finish();
            drawPieceByPiece(p->body());
        }
    });
}

void BasePanel::aniRootHide_Scale(std::function<void()> callBack, float /*to*/, float tm) {
    if (opening() || closing()) return;
    begin(Running::Closing);
    leaving_ = true;
    freezeButtons();
    const engine::Vec3 shown = body().rect().localScale;
    drawAsOneAtRest(body(), {shown.x, shown.y});
    auto self = handleAs(this);
    tweenSteppedScale(body(), 0, DisplayOptions::tweenTime(tm))
        .onComplete([self, callBack = std::move(callBack)] {
            if (auto* p = self.get()) p->finish();
            if (callBack) callBack();
        });
}

void BasePanel::aniRootOpen_FromBottom(float from, float to, float tm) {
    begin(Running::Opening);
    engine::Node& b = body();
    drawAsOneAtRest(b, {b.rect().localScale.x, b.rect().localScale.y});
    const engine::Vec2 at = b.anchoredPosition();
    b.setAnchoredPosition({at.x, from});
    auto self = handleAs(this);
    engine::tweenAnchoredPosition(b, {at.x, to}, DisplayOptions::tweenTime(tm)).onComplete([self] {
        if (auto* p = self.get()) {
            p->finish();
            drawPieceByPiece(p->body());
        }
    });
}

void BasePanel::aniRootHide_ToBottom(std::function<void()> callBack, float from, float tm) {
    if (opening() || closing()) return;
    begin(Running::Closing);
    leaving_ = true;
    freezeButtons();
    engine::Node& b = body();
    drawAsOneAtRest(b, {b.rect().localScale.x, b.rect().localScale.y});
    auto self = handleAs(this);
    engine::tweenAnchoredPosition(b, {b.anchoredPosition().x, from}, DisplayOptions::tweenTime(tm))
        .onComplete([self, callBack = std::move(callBack)] {
            if (auto* p = self.get()) p->finish();
            if (callBack) callBack();
        });
}
