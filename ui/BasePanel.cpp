#include "ui/BasePanel.h"

#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "framework/Events.h"
#include "world/WorldRegistry.h"

void BasePanel::read(const engine::SceneReader& r) {
    r.nodeRef("bg", bg);
    r.nodeRef("root", root);
}

void BasePanel::resetState() {
    OpenCount = 0;
    opening = false;
    closing = false;
}

void BasePanel::start() {
    if (auto* background = bg.get())
        if (auto* button = background->getComponent<engine::Button>())
            button->onClick().add([this] { close(); });
}

void BasePanel::open() {
    if (engine::Node* layer = WorldRegistry::panelLayer())
        if (node().parent() != layer) node().setParent(*layer);
    node().setActive(true);
    addEvent();
    if (!opened_) {
        opened_ = true;
        ++OpenCount;
    }
}

void BasePanel::hide() {
    node().setActive(false);
    removeEvent();
}

void BasePanel::destory() {
    if (destroyed_) return;
    destroyed_ = true;
    node().destroy();
    removeEvent();
    if (opened_) --OpenCount;
    if (auto action = std::exchange(onCloseCallBackOnce_, nullptr)) action();
    if (opened_ && OpenCount == 0) Events::trig_PanelAllClosed();
}

void BasePanel::showAgain() {
    node().setActive(true);
    addEvent();
    updateShow();
}

void BasePanel::aniRootOpen_Scale(float from, float to, float tm) {
    engine::Node* body = root.get();
    if (!body) return;
    opening = true;
    body->rect().localScale = {from, from, 1};
    engine::tweenScale(*body, engine::Vec3{to, to, 1}, tm).onComplete([] { opening = false; });
}

void BasePanel::aniRootHide_Scale(std::function<void()> callBack, float /*to*/, float tm) {
    engine::Node* body = root.get();
    if (!body || opening || closing) return;
    closing = true;
    engine::tweenScale(*body, engine::Vec3{0, 0, 1}, tm).onComplete([callBack = std::move(callBack)] {
        closing = false;
        if (callBack) callBack();
    });
}

void BasePanel::aniRootOpen_FromBottom(float from, float to, float tm) {
    engine::Node* body = root.get();
    if (!body) return;
    if (!restKnown_) {
        restKnown_ = true;
        rootRestY_ = body->localPosition().y;
    }
    opening = true;
    body->setLocalPosition(engine::Vec2{body->localPosition().x, rootRestY_ + from});
    engine::tweenLocalY(*body, rootRestY_ + to, tm).onComplete([] { opening = false; });
}

void BasePanel::aniRootHide_ToBottom(std::function<void()> callBack, float from, float tm) {
    engine::Node* body = root.get();
    if (!body || opening || closing) return;
    closing = true;
    engine::tweenLocalY(*body, rootRestY_ + from, tm).onComplete([callBack = std::move(callBack)] {
        closing = false;
        if (callBack) callBack();
    });
}
