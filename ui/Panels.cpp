/*
 * Opens pop-up panels by name on the scene's panel layer and keeps taps away from the world
 * beneath them. There is no list of open panels: the layer's children are the record, and find()
 * searches them by node name. Com_PanelLayer reads the same children in every update to switch its
 * catcher on or off.
 */
#include "ui/Panels.h"

#include <map>

#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "framework/SceneGameObjs.h"
#include "ui/BasePanel.h"

namespace {
std::map<std::string, Panels::Opener, std::less<>>& openers() {
    // Built on first use, so an opener can be set at any point of start-up. The transparent
    // comparison lets open() search with a string_view.
    static std::map<std::string, Panels::Opener, std::less<>> map;
    return map;
}
}  // namespace

void Panels::setOpener(std::string_view name, Opener opener) {
    openers()[std::string(name)] = std::move(opener);
}

void Panels::clearOpeners() {
    openers().clear();
}

engine::Node* Panels::layer() {
    auto* objs = SceneGameObjs::instance();
    return objs ? objs->PanelLayer.get() : nullptr;
}

BasePanel* Panels::find(std::string_view name) {
    engine::Node* panels = layer();
    if (!panels) return nullptr;
    for (std::size_t i = 0; i < panels->childCount(); ++i) {
        engine::Node* child = panels->child(i);
        // A dying or leaving panel does not count as open, so the same name can be opened again
        // while the old copy is still disappearing.
        if (child->name() != name || child->isDestroying()) continue;
        auto* panel = child->getComponent<BasePanel>();
        if (panel && !panel->isLeaving()) return panel;
    }
    return nullptr;
}

BasePanel* Panels::open(std::string_view name) {
    if (BasePanel* existing = find(name)) return existing;
    // An opener takes over the whole job, including its own layer check; an empty one falls
    // through to the plain template.
    if (auto it = openers().find(name); it != openers().end() && it->second) return it->second();
    engine::Node* panels = layer();
    if (!panels || !GameServices::installed()) {
        engine::Log::warning("panel " + std::string(name) + ": no panel layer to open it in");
        return nullptr;
    }
    if (templateExists && !templateExists(templatePath(name))) return nullptr;
    engine::Node* made = GameServices::get().instantiate(templatePath(name), *panels);
    auto* panel = made ? made->getComponent<BasePanel>() : nullptr;
    if (!panel) {
        if (made) {
            engine::Log::error("panel " + std::string(name) + ": the template's root has no panel behaviour");
            made->destroy();
        }
        return nullptr;
    }
    // The name is set before open(), so that find() already recognises the panel while it opens.
    made->setName(std::string(name));
    panel->setTemplateName(std::string(name));
    panel->open();
    return panel;
}

void Com_PanelLayer::awake() {
    engine::Node& catcher = node().createChild(kCatcherName);
    catcher.setLocalPosition(engine::Vec2{0, 0});
    // Huge so that it covers the bars beside a window wider than the design too.
    catcher.setSize({4000, 6000});
    catcher.addComponent<Com_PointerCatcher>();
    // Index 0 puts the catcher below its siblings, so panels get their taps first and only what
    // they leave reaches it.
    catcher.setSiblingIndex(0);
    catcher.setActive(false);
    catcher_ = catcher.handle();
}

bool Com_PanelLayer::blocking() const {
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node* child = node().child(i);
        // The catcher is itself a child of the layer; if it counted, it would keep itself switched
        // on for good.
        if (child == catcher_.get() || child->isDestroying()) continue;
        if (child->activeSelf()) return true;
    }
    return false;
}

void Com_PanelLayer::update(float) {
    engine::Node* catcher = catcher_.get();
    if (!catcher) return;
    const bool block = blocking();
    if (catcher->activeSelf() != block) catcher->setActive(block);
    // Another node may have been moved to the bottom since, and the catcher would then lie above
    // it and take its taps.
    if (block && catcher->siblingIndex() != 0) catcher->setSiblingIndex(0);
}
