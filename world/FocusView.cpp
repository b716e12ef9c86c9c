/*
 * Moves the view in two ways: focusing tweens the content's position and zoom, while
 * scrollToIsland shifts the world inside it. A focus first turns the scroll offset into a content
 * position and switches scroll input off. cancelFoucs tweens to the island's second target, then
 * turns the position back into a scroll offset and gives input back. In the vectors used here x
 * and y are the position and z is the zoom.
 */
#include "world/FocusView.h"

#include <algorithm>
#include <cmath>

#include "data/GuideStep.h"
#include "engine/core/SceneReader.h"
#include "world/Pre_Island.h"
#include "world/WorldAccess.h"
#include "world/WorldLayout.h"
#include "world/WorldRegistry.h"

namespace {
// A missing key or a malformed entry leaves the matching elements of out as they were, and entries
// past the seventh are ignored.
void readTargets(const engine::SceneReader& r, std::string_view key, std::array<engine::Vec3, 7>& out) {
    const nlohmann::json* it = r.value(key);
    if (!it) return;
    if (!it->is_array()) {
        r.error("FocusView." + std::string(key) + " must be an array of [x, y, zoom]");
        return;
    }
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i) {
        const auto& p = (*it)[i];
        if (!p.is_array() || p.size() < 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
            r.error("FocusView." + std::string(key) + "[" + std::to_string(i) + "] must be [x, y, zoom]");
            continue;
        }
        out[i] = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
}
}  // namespace

void FocusView::read(const engine::SceneReader& r) {
    r.nodeRef("content", content);
    r.nodeRef("world", world);
    readTargets(r, "islandPosList", islandPosList);
    readTargets(r, "islandPosList_cancle", islandPosList_cancle);
}

void FocusView::awake() {
    instance_ = handleAs(this);
}
void FocusView::onDestroy() {
    // Clears the reference only if it still points here, so a view that registered later stays
    // reachable.
    if (instance_.get() == this) instance_.reset();
}

FocusView* FocusView::instance() {
    return instance_.get();
}
int FocusView::islandIdx() {
    auto* f = instance_.get();
    return f ? f->islandIdx_ : -1;
}

// Reads the zoom from the x scale alone, which suffices because apply sets x and y alike. Without
// content it gives the origin at zoom 1.
engine::Vec3 FocusView::current() const {
    auto* c = content.get();
    if (!c) return {0, 0, 1};
    auto p = c->anchoredPosition();
    return {p.x, p.y, c->rect().localScale.x};
}

void FocusView::apply(engine::Vec3 v) {
    auto* c = content.get();
    if (!c) return;
    c->setAnchoredPosition({v.x, v.y});
    c->rect().localScale = {v.z, v.z, 1};
}

void FocusView::focusIsland(int islandId) {
    if (islandId < 0 || islandId >= static_cast<int>(islandPosList.size())) return;
    // Set before the tween starts, so islandIdx() reports the island while the view is still on
    // its way.
    islandIdx_ = islandId;
    auto* c = content.get();
    auto* w = world.get();
    if (!c) return;
    float p = wv::scrollPosition(node());
    if (p > 0 && w) {
        // Move the scroll offset into the content's position so the picture does not jump.
        float worldH = w->size().y, contentH = c->size().y, s = c->rect().localScale.y;
        float b = c->anchoredPosition().y;
        wv::setScrollPosition(node(), 0);
        c->setAnchoredPosition({c->anchoredPosition().x, -(p * (worldH - contentH) * s - b)});
    }
    // Has to follow the scroll transfer, or the tween would start from the old position.
    focusStartPos = current();
    engine::Vec3 target = islandPosList[static_cast<std::size_t>(islandId)];
    // Early in the guide the target is lowered by the lift times its zoom; target is a copy, so
    // the list keeps its value.
    if (WorldData::guide() <= GuideStep::kFirstWorker) target.y -= WorldLayout::kTutorialFocusLift * target.z;
    wv::setScrollInput(node(), false);
    // The callbacks hold a weak handle, so a view destroyed during the tween is skipped.
    auto self = handleAs(this);
    wt::tweenVec3(node(), focusStartPos, target, focusTm,
                  [self](engine::Vec3 v) {
                      if (auto* f = self.get()) f->apply(v);
                  },
                  {});
}

void FocusView::cancelFoucs() {
    if (islandIdx_ == -1) return;
    focusStartPos = current();
    engine::Vec3 target = islandPosList_cancle[static_cast<std::size_t>(islandIdx_)];
    // Cleared after it has picked the target and before the way back begins, so a second cancel
    // during the tween returns at once.
    islandIdx_ = -1;
    auto self = handleAs(this);
    wt::tweenVec3(
        node(), focusStartPos, target, focusTm,
        [self](engine::Vec3 v) {
            if (auto* f = self.get()) f->apply(v);
        },
        [self] {
            auto* f = self.get();
            if (!f) return;
            auto* c = f->content.get();
            auto* w = f->world.get();
            if (!c) return;
            // The offset is saved before the position is reset, since the scroll position is
            // worked out from it.
            float y = c->anchoredPosition().y;
            c->setAnchoredPosition({0, 0});
            // The size must be set before range is taken, because range depends on it.
            c->setSize({f->node().size().x, WorldRegistry::canvasHeight()});
            float range = w ? w->size().y - c->size().y : 0.f;
            // The reverse of the transfer in focusIsland: y -500 over a range of 2000 gives 0.25.
            // The result is capped at 1, and a zero range gives 0 instead of a division by zero.
            wv::setScrollPosition(f->node(), range != 0 ? std::min(std::fabs(y / range), 1.f) : 0.f);
            wv::setScrollInput(f->node(), true);
        });
}

void FocusView::scrollToIsland(int islandId) {
    auto* w = world.get();
    if (!w) return;
    // This start value stands when no live island has the id, so the world still scrolls.
    float target = WorldLayout::kScrollToIslandTop;
    for (auto& ref : WorldRegistry::islandList())
        if (auto* island = ref.get(); island && island->id == islandId) {
            // Measured from the world's bottom (its pivot): the island lands that far above the
            // screen's bottom edge whatever its own anchors are.
            target = WorldLayout::kScrollToIslandTop - island->node().localPosition().y;
            break;
        }
    wt::anchoredY(*w, target, 0.35f);
}
