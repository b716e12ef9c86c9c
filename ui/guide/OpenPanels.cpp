#include "ui/guide/OpenPanels.h"

#include "engine/core/Node.h"
#include "ui/guide/Pre_GuideHero.h"
#include "ui/guide/Pre_GuideMain.h"
#include "world/WorldRegistry.h"

namespace ui_panels {

int openCount() {
    engine::Node* layer = WorldRegistry::panelLayer();
    if (!layer) return 0;
    int open = 0;
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
        engine::Node* child = layer->child(i);
        if (!child->activeSelf() || child->isDestroying()) continue;
        if (child->getComponent<Pre_GuideHero>() || child->getComponent<Pre_GuideMain>()) continue;
        ++open;
    }
    return open;
}

}  // namespace ui_panels
