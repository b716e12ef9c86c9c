/*
 * Keeps the node tree consistent: who owns whom, which nodes are active, and where each rect lies.
 * A node caches whether it is active in the hierarchy, and changes to its own flag or its parent
 * push the new state down the subtree, with the scene delivering the component callbacks. Sizes
 * and world transforms are not cached; they are worked out by climbing the parents at each call,
 * so changing an ancestor needs no invalidation. Destruction is only queued here and carried out
 * by the scene.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, since the subtree below already agrees with it. This is
    // also why a child whose own flag is off stays off when its parent is switched on.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a callback may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (now)
            scene_->activate(*components_[i]);
        else
            scene_->deactivate(*components_[i]);
        if (activeInHierarchy_ != now) return;  // a callback flipped us again; it has done the rest
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActiveInHierarchy(activeInHierarchy_);
}

// Walks down one name at a time and takes the first child that matches, without going back to try
// a later sibling of the same name. Empty parts are skipped, so "a//b" equals "a/b" and an empty
// path returns this node.
Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& ch : current->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::path() const {
    // The root contributes nothing, so its name does not appear in paths and a path can be handed
    // to `find` on the root.
    if (!parent_) return "";
    std::string above = parent_->path();
    return above.empty() ? name_ : above + "/" + name_;
}

Node& Node::createChild(std::string name) {
    auto owned = std::make_unique<Node>(*scene_, std::move(name));
    Node& ref = *owned;
    ref.parent_ = this;
    // Copied directly rather than refreshed: the new node has no components to notify and its own
    // flag starts on.
    ref.activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(owned));
    return ref;
}

bool Node::isDescendantOf(const Node& other) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

void Node::setParent(Node& newParent, bool keepWorldPosition) {
    // The root cannot be moved, and moving a node under itself or its own descendant would cut the
    // subtree off as a cycle.
    if (!parent_ || &newParent == this || newParent.isDescendantOf(*this)) return;
    // Taken before the move, because the result depends on the old chain of parents.
    Vec2 world = worldPosition();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out before the slot is erased; erasing a slot that still owned the node
    // would delete it.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    if (keepWorldPosition) setWorldPosition(world);
    refreshActiveInHierarchy(newParent.activeInHierarchy_);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = siblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    // `to` is the final position, counted after the removal: moving A from 0 to 2 in [A, B, C]
    // leaves [B, C], and inserting at 2 gives [B, C, A].
    s.insert(s.begin() + to, std::move(self));
}

void Node::destroy() {
    // The flag keeps repeated calls from queuing the node twice.
    if (destroying_) return;
    destroying_ = true;
    scene_->queueDestroy(*this);
}

Component& Node::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner must be set before registering, which may activate the component at once and reads
    // its node to do so.
    ref.node_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(ref);
    return ref;
}

Vec2 Node::size() const {
    Vec2 parentSize = parent_ ? parent_->size() : Vec2{};
    // A parent 200 wide with anchors 0 and 1 and a `sizeDelta` of -20 gives 200 * 1 - 20 = 180.
    return parentSize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
}

void Node::setSize(Vec2 size) {
    Vec2 parentSize = parent_ ? parent_->size() : Vec2{};
    // Solves the sum in `size` for `sizeDelta`, leaving the anchors alone. The result fits the
    // parent's present size; with stretched anchors the node still follows later changes.
    rect_.sizeDelta = size - parentSize * (rect_.anchorMax - rect_.anchorMin);
}

Rect Node::localRect() const {
    Vec2 s = size();
    return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

namespace {
// The point in the parent's pivot-origin space that anchored positions are measured from: the
// node's pivot applied to the span between its anchors. With a parent 200 wide and pivot 0.5, x
// runs from -100; anchors 0.25 and 0.75 land at -50 and 50, and a node pivot of 0 picks -50.
Vec2 anchorReference(const Node& node) {
    const Node* parent = node.parent();
    if (!parent) return {};
    Rect pr = parent->localRect();
    Vec2 ps{pr.width, pr.height};
    Vec2 origin{pr.x, pr.y};
    Vec2 refMin = origin + ps * node.rect().anchorMin;
    Vec2 refMax = origin + ps * node.rect().anchorMax;
    return refMin + (refMax - refMin) * node.rect().pivot;
}
}  // namespace

Vec2 Node::anchoredPosition() const {
    return rect_.localPosition.xy() - anchorReference(*this);
}

void Node::setAnchoredPosition(Vec2 p) {
    setLocalPosition(anchorReference(*this) + p);
}

Affine2 Node::localMatrix() const {
    float radians = rect_.eulerAngles.z * 0.017453292519943295f;
    float c = std::cos(radians), s = std::sin(radians);
    float sx = rect_.localScale.x, sy = rect_.localScale.y;
    // Scale, then rotation, then translation: at 90 degrees with scale 2, the local point (1, 0)
    // lands at (0, 2) from the position.
    return {c * sx, s * sx, -s * sy, c * sy, rect_.localPosition.x, rect_.localPosition.y};
}

Affine2 Node::localToWorld() const {
    Affine2 m = localMatrix();
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

void Node::setWorldPosition(Vec2 world) {
    setLocalPosition(worldToParent(world));
}

Vec2 Node::worldToParent(Vec2 world) const {
    // A node without a parent is already placed in world space, so the point needs no conversion.
    return parent_ ? parent_->worldToLocal(world) : world;
}

}  // namespace engine
