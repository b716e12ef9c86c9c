#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// Small display helpers of the panels and widgets over the engine's UI components. Each does
/// nothing on a missing node or component, so a template without a picture or a text still runs.
namespace ui {

using NodeRef = engine::WeakRef<engine::Node>;

void show(const NodeRef& node, bool visible);
bool shown(const NodeRef& node);
/// The text of the node's own Text, or of the first one below it.
void setText(const NodeRef& node, std::string_view text);
std::string textOf(const NodeRef& node);
void setSprite(const NodeRef& node, std::string_view sprite);
void setFill(const NodeRef& node, float amount);
void setColor(const NodeRef& node, engine::Color color);
/// The grey look of the node's own picture (and of the pictures below it with `deep`).
void setGrey(const NodeRef& node, bool grey, bool deep = false);
/// Replaces the node's Button clicks with `action` (one action per button, so a template opened
/// twice never pays twice). False when the node has no Button.
bool onClick(const NodeRef& node, std::function<void()> action);
/// Makes the node's width follow its text (plus `padding` on each side) and returns the width.
float fitWidthToText(const NodeRef& node, float padding = 0);

/// The current language's text for a key of the language record, the key itself when absent.
std::string text(std::string_view key);
/// Replaces "{0}", "{1}", ... with `args`.
std::string format(std::string_view pattern, const std::vector<std::string>& args);

/// Plays a sound of the sound table ("playButton", "playCoin", ...) through the installed hook.
void sound(const std::string& name);

}  // namespace ui
