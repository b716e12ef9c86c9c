/*
 * Connects the panel layer to the rest of the game in three stages. Component types are first
 * added to the registry, then the hooks and providers are filled with callbacks that lead into the
 * panels, and a reset brings the panel statics back to empty. Calls arrive through `WorldHooks` or
 * the scene index and are forwarded to tips, reward animations, adverts or the price widget. The
 * forwarding lambdas capture nothing, so they keep no node or panel alive and depend on none.
 */
#include "ui/UiRegistration.h"

#include "boost/AdService.h"
#include "boost/LocalAdProvider.h"
#include "cloud/CloudHooks.h"
#include "config/ConfigTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SceneGameIndex.h"
#include "ui/AniShoot.h"
#include "ui/BasePanel.h"
#include "ui/BtnCoinDiamond.h"
#include "ui/BtnGetWay.h"
#include "ui/ComBar.h"
#include "ui/ComChoose.h"
#include "ui/ComStars.h"
#include "ui/DecorativeTweens.h"
#include "ui/EffectsAni.h"
#include "ui/FrameAnimations.h"
#include "ui/HomeRules.h"
#include "ui/Panel_Ad_SpeedUpAddPow.h"
#include "ui/Panels.h"
#include "ui/Pre_Home.h"
#include "ui/PropWidgets.h"
#include "ui/RewardShowAni.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/boost/BoostUi.h"
#include "ui/cloud/CloudUi.h"
#include "ui/setting/Pre_Setting.h"
#include "ui/sign/SignShopBoot.h"
#include "world/WorldHooks.h"

void registerUiComponents(engine::ComponentRegistry& registry) {
    registry.add<BasePanel>();
    registry.add<Com_PanelLayer>();
    registry.add<Com_PointerCatcher>();
    registry.add<Tips>();
    registry.add<BtnCoinDiamond>();
    registry.add<Pre_Home>();
    registry.add<Panel_Ad_SpeedUpAddPow>();
    registry.add<BtnProp>();
    registry.add<ComPropNum>();
    registry.add<ComRewardItem>();
    registry.add<BtnGetWay>();
    registry.add<ComStars>();
    registry.add<ComBar>();
    registry.add<ComChoose>();
    registry.add<EffectsAni>();
    registry.add<AniMoveLoop>();
    registry.add<AniRedDot>();
    registry.add<AniRotation>();
    registry.add<AniRotationOne>();
    registry.add<AniScale>();
    registry.add<AniSize>();
    registry.add<AniImgFillAmount>();
    registry.add<Com_AniImageLoop>();
    registry.add<Com_AniSpriteLoop>();
    registry.add<AniShoot>();
    registry.add<Pre_Setting>();
    registerCloudUiComponents(registry);
    registerBoostUiComponents(registry);
}

void installUiBoot(SceneGameIndex& index, std::function<bool(std::string_view)> templateExists) {
    // The move empties the parameter, so later code has to read `Panels::templateExists` instead.
    Panels::templateExists = std::move(templateExists);
    installCloudUi();
    installBoostUi();
    installSignShop();
    // Only stored here: the provider is created when the hook runs, and it is set before `init` is
    // called on the service.
    index.hooks.adServiceInit = [] {
        AdService::setProvider(std::make_unique<LocalAdProvider>());
        AdService::init();
    };
    WorldHooks& hooks = WorldHooks::instance();
    hooks.showTips = [](const std::string& text, float seconds) { Tips::show(text, seconds); };
    // The reward animation gets a list, so the single prop is wrapped: prop 1 with amount 50
    // becomes one entry {1, 50}.
    hooks.showRewardAni = [](int propId, double amount) {
        RewardShowAni::showAni({Config::IdNum_Double{propId, amount}}, false);
    };
    hooks.showRewardedAd = [](const std::string& placement, std::function<void()> onComplete) {
        AdService::getAd(placement).Show(onComplete);
    };
    // An island id without a config row leaves the button as it is. A price widget on or below the
    // button takes precedence, and the "txt" node is used only without one.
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

// Clears statics that would otherwise outlive the game they were set for. `Panels::templateExists`
// is empty afterwards, until `installUiBoot` fills it again.
void resetUiState() {
    BasePanel::resetStatics();
    HomeRules::reset();
    RewardShowAni::openCongratulation = {};
    BtnGetWay::scrollShop = {};
    AdService::reset();
    resetBoostUiState();
    Panels::templateExists = {};
    Panels::clearOpeners();
    CloudHooks::clear();
    Pre_Setting::exportSave = {};
    Pre_Setting::importSave = {};
    resetSignShopState();
}
