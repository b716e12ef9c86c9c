/*
 * Fills a prop node's icon and amount text from a config entry, scaling coin by the current
 * level's `coinOfflineRate` on request.
 */
#include "ui/level/PropView.h"

#include <cmath>

#include "config/Config.h"
#include "config/PropId.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "framework/StrHelper.h"
#include "ui/UiView.h"

namespace prop_view {

double shownAmount(const Config::IdNum_Double& prop, bool coinScale) {
    if (prop.id != PropId::kCoin || !coinScale) return prop.num;
    const Config::UserLevel* row = Config::UserLevel::get(Data::gameData.level);
    // A missing row counts as rate 1. In the default rounding mode halves go to the even number: 5
    // coin at 1.5 is 7.5 and shows 8.
    return std::nearbyint(prop.num * (row ? static_cast<double>(row->coinOfflineRate) : 1.0));
}

void show(const engine::WeakRef<engine::Node>& node, const Config::IdNum_Double* prop, bool coinScale) {
    ui::show(node, prop != nullptr);
    engine::Node* n = node.get();
    if (!n || !prop) return;
    if (engine::Node* icon = n->find("icon"))
        ui::setSprite(icon->handle(), ResLoad::get_instance().loadPropIcon(prop->id));
    if (engine::Node* num = n->find("num"))
        ui::setText(num->handle(), "x" + StrHelper::num2str_5(shownAmount(*prop, coinScale)));
}

}  // namespace prop_view
