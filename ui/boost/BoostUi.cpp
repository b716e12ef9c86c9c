/*
 * Joins the boost widgets to the rest of the program: it registers their component types, fills
 * the data layer's refresh hook and clears static state.
 */
#include "ui/boost/BoostUi.h"

#include "boost/AdDataCtrl.h"
#include "data/DataHooks.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/boost/AdOfferPanel.h"
#include "ui/boost/ComAdIcon.h"
#include "ui/boost/Pre_Ad.h"
#include "ui/boost/Pre_AdBox.h"

void registerBoostUiComponents(engine::ComponentRegistry& registry) {
    registry.add<Pre_Ad>();
    registry.add<Pre_AdBox>();
    registry.add<ComAdIcon>();
    registry.add<ComAdBuff>();
    registry.add<Panel_Ad_Buff_GrowupSpeed>();
    registry.add<Panel_Ad_Buff_FruitNum>();
    registry.add<Panel_Ad_Buff_BoatNoCd>();
    registry.add<Panel_Ad_Buff_WorkerQuick>();
    registry.add<Panel_Ad_RandBox>();
    registry.add<Panel_Ad_CoinLess>();
    registry.add<Panel_Ad_CoinLot>();
}

void installBoostUi() {
    DataHooks::refreshAd = [] { AdDataCtrl::refreshAd(); };
}

void resetBoostUiState() {
    // Static, so it outlives the Pre_Ad node; a new game would otherwise measure its play-time
    // gates from the previous tutorial's end.
    Pre_Ad::guideEndTm = 0;
    AdDataCtrl::forgetPlayTimes();
}
