/*
 * Turns a progress value into the fill node's width, leaving its height alone.
 */
#include "ui/ComBar.h"

#include <algorithm>

#include "engine/core/SceneReader.h"

void ComBar::read(const engine::SceneReader& r) {
    r.nodeRef("fill", fill);
    minProgress = r.getFloat("minProgress", minProgress);
}

float ComBar::shownWidth() const {
    // Width 200, progress 0.02 and minProgress 0.1 give 20, not 4.
    return node().size().x * std::max(progress_, minProgress);
}

void ComBar::setProgress(float value) {
    // Stored even without a fill node, so progress() stays right.
    progress_ = std::clamp(value, 0.f, 1.f);
    engine::Node* f = fill.get();
    if (!f) return;
    f->setSize({shownWidth(), f->size().y});
}
