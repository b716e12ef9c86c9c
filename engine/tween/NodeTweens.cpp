/*
 * Builds ready-made tweens for node properties and for values reached through caller-supplied
 * functions. Each function finds the tween system of the node's scene, gives it a getter, a
 * setter, a target and a duration, and links the result to the node. The returned handle can be
 * configured further or put into a sequence.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// The node must already belong to a scene, because its scene selects the system that runs the
// tween.
TweenSystem& systemOf(Node& node) {
    return TweenSystem::of(node.scene());
}
}  // namespace

// The lambdas keep a plain Node*: the tween is linked to that node and never calls them after
// the node is gone.

TweenHandle tweenLocalPosition(Node& node, Vec3 to, float duration) {
    Node* n = &node;
    return systemOf(node)
        .to<Vec3>([n] { return n->localPosition(); }, [n](const Vec3& p) { n->setLocalPosition(p); }, to,
                  duration)
        .linkTo(node);
}

TweenHandle tweenLocalPosition(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return systemOf(node)
        .to<Vec2>([n] { return n->localPosition().xy(); }, [n](const Vec2& p) { n->setLocalPosition(p); }, to,
                  duration)
        .linkTo(node);
}

TweenHandle tweenLocalX(Node& node, float to, float duration) {
    Node* n = &node;
    return systemOf(node)
        .to<float>([n] { return n->localPosition().x; },
                   [n](const float& x) {
                       // Reads the position afresh at each step and replaces only x, so an x tween
                       // and a y tween can run on the same node together. With y at 40, a step to
                       // x = 100 writes (100, 40) and leaves z as it was.
                       Vec3 p = n->localPosition();
                       n->setLocalPosition(Vec3{x, p.y, p.z});
                   },
                   to, duration)
        .linkTo(node);
}

TweenHandle tweenLocalY(Node& node, float to, float duration) {
    Node* n = &node;
    return systemOf(node)
        .to<float>([n] { return n->localPosition().y; },
                   [n](const float& y) {
                       Vec3 p = n->localPosition();
                       n->setLocalPosition(Vec3{p.x, y, p.z});
                   },
                   to, duration)
        .linkTo(node);
}

TweenHandle tweenAnchoredPosition(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return systemOf(node)
        .to<Vec2>([n] { return n->anchoredPosition(); }, [n](const Vec2& p) { n->setAnchoredPosition(p); },
                  to, duration)
        .linkTo(node);
}

TweenHandle tweenScale(Node& node, Vec3 to, float duration) {
    Node* n = &node;
    // The whole scale is written at each step, so two scale tweens running on one node overwrite
    // each other on all three axes.
    return systemOf(node)
        .to<Vec3>([n] { return n->rect().localScale; }, [n](const Vec3& s) { n->rect().localScale = s; }, to,
                  duration)
        .linkTo(node);
}

TweenHandle tweenScale(Node& node, float uniform, float duration) {
    // The z target is read now, at the call, and not when a delay ends. A z changed in between
    // would therefore be pulled back to this value.
    return tweenScale(node, Vec3{uniform, uniform, node.rect().localScale.z}, duration);
}

TweenHandle tweenRotationZ(Node& node, float degrees, float duration) {
    Node* n = &node;
    // The angle is an ordinary number with no wrapping at 360. To turn from 350 to 10 degrees the
    // short way, pass 370. The x and y angles are not touched.
    return systemOf(node)
        .to<float>([n] { return n->rect().eulerAngles.z; },
                   [n](const float& z) { n->rect().eulerAngles.z = z; }, degrees, duration)
        .linkTo(node);
}

TweenHandle tweenSize(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return systemOf(node)
        .to<Vec2>([n] { return n->size(); }, [n](const Vec2& s) { n->setSize(s); }, to, duration)
        .linkTo(node);
}

TweenHandle tweenFloat(Node& owner, std::function<float()> getter, std::function<void(const float&)> setter,
                       float to, float duration) {
    // The link watches only `owner`, so whatever the two functions capture must live at least as
    // long as it does.
    return systemOf(owner).to<float>(std::move(getter), std::move(setter), to, duration).linkTo(owner);
}

TweenHandle tweenColor(Node& owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
                       Color to, float duration) {
    return systemOf(owner).to<Color>(std::move(getter), std::move(setter), to, duration).linkTo(owner);
}

TweenHandle tweenAlpha(Node& owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
                       float alpha, float duration) {
    // Takes the same colour accessors as tweenColor(), but the caller gives just the target alpha
    // and need not know the current colour.
    return systemOf(owner).fade(std::move(getter), std::move(setter), alpha, duration).linkTo(owner);
}

}  // namespace engine
