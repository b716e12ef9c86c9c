/*
 * Connects a component's own enabled flag to its node and scene.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

Scene& Component::scene() const {
    return node_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a node there is no scene to tell, so only the flag changes.
    if (!node_) return;
    if (enabled)
        scene().activate(*this);
    else
        scene().deactivate(*this);
}

}  // namespace engine
