#include "ui/UiRegistration.h"

#include "boost/AdService.h"
#include "boost/LocalAdProvider.h"
#include "config/ConfigTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SceneGameIndex.h"
#include "ui/BasePanel.h"
#include "ui/BtnCoinDiamond.h"
#include "ui/HomeRules.h"
#include "ui/Panel_Ad_SpeedUpAddPow.h"
#include "ui/Panels.h"
#include "ui/Pre_Home.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "world/WorldHooks.h"

void registerUiComponents(engine::ComponentRegistry& registry) {
    registry.add<BasePanel>();
    registry.add<Com_PanelLayer>();
    registry.add<Tips>();
    registry.add<BtnCoinDiamond>();
    registry.add<Pre_Home>();
    registry.add<Panel_Ad_SpeedUpAddPow>();
}

void installUiBoot(SceneGameIndex& index, std::function<bool(std::string_view)> templateExists) {
    Panels::templateExists = std::move(templateExists);
    index.hooks.adServiceInit = [] {
        AdService::setProvider(std::make_unique<LocalAdProvider>());
        AdService::init();
    };
    WorldHooks& hooks = WorldHooks::instance();
    hooks.showTips = [](const std::string& text, float seconds) { Tips::show(text, seconds); };
    hooks.showRewardedAd = [](const std::string& placement, std::function<void()> onComplete) {
        AdService::getAd(placement).Show(onComplete);
    };
    hooks.showIslandCost = [](engine::Node& button, int islandId, float scale) {
        const auto* row = Config::Island::get(islandId);
        if (!row) return;
        if (auto* price = button.getComponentInChildren<BtnCoinDiamond>()) {
            price->showIslandData(row->unlockCosts, scale);
            return;
        }
        // A plain button: the amount on its text, as the widget would round it.
        if (engine::Node* label = button.find("txt"))
            ui::setText(label->handle(), BtnCoinDiamond::priceText(row->unlockCosts, scale, true));
    };
}

void resetUiState() {
    BasePanel::resetStatics();
    HomeRules::reset();
    AdService::reset();
    Panels::templateExists = {};
    Panels::clearOpeners();
}
