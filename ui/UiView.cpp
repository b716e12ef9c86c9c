/*
 * Wraps the engine's UI components in calls that take a weak node handle and look up the component
 * anew each time. No state is kept between calls, so a node that has died since the last call is
 * simply skipped. Language texts and sounds are passed on to the config and world layers.
 */
#include "ui/UiView.h"

#include "config/ExtConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/WorldHooks.h"

namespace ui {

namespace {

// The node's own Text wins over one below it, so a label with nested texts changes its outer one.
engine::Text* textComponent(engine::Node* n) {
    if (!n) return nullptr;
    if (auto* own = n->getComponent<engine::Text>()) return own;
    return n->getComponentInChildren<engine::Text>();
}

}  // namespace

void show(const NodeRef& node, bool visible) {
    if (auto* n = node.get()) n->setActive(visible);
}

// A missing node counts as not shown.
bool shown(const NodeRef& node) {
    auto* n = node.get();
    return n && n->activeSelf();
}

void setText(const NodeRef& node, std::string_view text) {
    if (auto* t = textComponent(node.get())) t->setText(std::string(text));
}

std::string textOf(const NodeRef& node) {
    auto* t = textComponent(node.get());
    return t ? t->text() : std::string();
}

void setSprite(const NodeRef& node, std::string_view sprite) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>()) img->setSprite(std::string(sprite));
}

void setFill(const NodeRef& node, float amount) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>()) img->setFillAmount(amount);
}

void setColor(const NodeRef& node, engine::Color color) {
    if (auto* n = node.get())
        if (auto* img = n->getComponent<engine::Image>()) img->setColor(color);
}

void setGrey(const NodeRef& node, bool grey, bool deep) {
    auto* n = node.get();
    if (!n) return;
    if (!deep) {
        if (auto* img = n->getComponent<engine::Image>()) img->setGrey(grey);
        return;
    }
    std::vector<engine::Image*> images;
    n->getComponentsInChildren<engine::Image>(images);
    for (auto* img : images) img->setGrey(grey);
}

bool onClick(const NodeRef& node, std::function<void()> action) {
    auto* n = node.get();
    auto* button = n ? n->getComponent<engine::Button>() : nullptr;
    if (!button) return false;
    // Clearing drops every handler already on the button, including those added elsewhere.
    button->onClick().clear();
    button->onClick().add(std::move(action));
    return true;
}

// Resizes the given node even when the Text sits below it, and keeps the height. A preferred width
// of 80 with padding 10 gives 80 + 2 * 10 = 100. Without a Text the size stays and 0 is returned.
float fitWidthToText(const NodeRef& node, float padding) {
    auto* n = node.get();
    auto* t = textComponent(n);
    if (!t) return 0;
    const float width = t->preferredSize().x + 2 * padding;
    n->setSize({width, n->size().y});
    return width;
}

std::string text(std::string_view key) {
    return ExtConfig::ToLanguage(key);
}

std::string format(std::string_view pattern, const std::vector<std::string>& args) {
    return ExtConfig::JoinArgs(pattern, args);
}

void sound(const std::string& name) {
    world_hooks::sound(name);
}

}  // namespace ui
