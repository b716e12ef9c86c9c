/*
 * Lights the first n slots through each slot's first child, passing over slots without children.
 */
#include "ui/ComStars.h"

#include "engine/core/Node.h"

void ComStars::setStar(int n) {
    stars_ = n;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node* slot = node().child(i);
        if (slot->childCount() > 0) slot->child(0)->setActive(static_cast<int>(i) < n);
    }
}
