#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Node;

// Tweens of a node's transform, run by the node's scene and linked to the node (they die with
// it). Each starts from the property's value when its delay ends.

TweenHandle tweenLocalPosition(Node& node, Vec3 to, float duration);
/// Keeps z.
TweenHandle tweenLocalPosition(Node& node, Vec2 to, float duration);
TweenHandle tweenLocalX(Node& node, float to, float duration);
TweenHandle tweenLocalY(Node& node, float to, float duration);
TweenHandle tweenAnchoredPosition(Node& node, Vec2 to, float duration);
TweenHandle tweenScale(Node& node, Vec3 to, float duration);
TweenHandle tweenScale(Node& node, float uniform, float duration);  // x and y; z kept
TweenHandle tweenRotationZ(Node& node, float degrees, float duration);
TweenHandle tweenSize(Node& node, Vec2 to, float duration);

// Tweens of a property that lives elsewhere (an image's colour or fill, a text's colour), linked
// to `owner` so they die with it. The getter and setter are only called while it lives.

TweenHandle tweenFloat(Node& owner, std::function<float()> getter, std::function<void(const float&)> setter,
                       float to, float duration);
TweenHandle tweenColor(Node& owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
                       Color to, float duration);
TweenHandle tweenAlpha(Node& owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
                       float alpha, float duration);

}  // namespace engine
