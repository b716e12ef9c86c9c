/*
 * Runs the home screen: counters, level bar, red dots, buttons and the boat power button. Change
 * events redraw the counters and the level, while a repeating tick moves the power on and looks at
 * the task and shop dots in turn. BoatPower, made in awake(), holds the power's state, and this
 * class turns its answers into icons, tweens and the refill offer. The loop action and the event
 * connections use a plain pointer to this object, so onDestroy() has to remove both.
 */
#include "ui/Pre_Home.h"

#include <nlohmann/json.hpp>

#include "boost/AdService.h"
#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/input/PointerInput.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"
#include "framework/GameServices.h"
#include "framework/MainLoop.h"
#include "framework/StrHelper.h"
#include "framework/TimeHelper.h"
#include "ui/BtnCoinDiamond.h"
#include "ui/BtnGetWay.h"
#include "ui/HomeRules.h"
#include "ui/Panels.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

namespace {

/// "#rrggbb" to a colour; white for anything else.
engine::Color htmlColour(const std::string& text) {
    auto hex = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.f;
    };
    // The length check comes first, so that the three pairs at 1, 3 and 5 are in range. "#ff8000"
    // gives 1, 128 / 255 = 0.502 and 0; stoi throws when a pair holds no hex number.
    if (text.size() != 7 || text[0] != '#') return engine::Color::white();
    try {
        return {hex(1), hex(3), hex(5), 1};
    } catch (...) {
        return engine::Color::white();
    }
}

// The boat button's scale while it is held; onBoatBtnUp() relies on it being below 1.
constexpr float kPressedScale = 0.9f;
constexpr float kCounterFontSize = 34;

/// A long amount shrinks to stay inside its counter.
void fitCounter(const engine::WeakRef<engine::Node>& label) {
    if (auto* n = label.get()) fitTextInto(*n, n->size().x, kCounterFontSize);
}
// The guide value from which on the tap effect plays.
constexpr int kGuideFinished = 100;
constexpr const char* kYangPassDayKey = "yangPassDay";

}  // namespace

void Pre_Home::read(const engine::SceneReader& r) {
    r.nodeRef("txtCoin", txtCoin);
    r.nodeRef("txtDiamond", txtDiamond);
    r.nodeRef("iconCoin", iconCoin);
    r.nodeRef("iconDiamond", iconDiamond);
    r.nodeRef("btnCoin", btnCoin);
    r.nodeRef("btnDiamond", btnDiamond);
    r.nodeRef("barExp", barExp);
    r.nodeRef("txtLevel", txtLevel);
    r.nodeRef("btnLevelUp", btnLevelUp);
    r.nodeRef("btnSetting", btnSetting);
    r.nodeRef("btnShop", btnShop);
    r.nodeRef("btnReview", btnReview);
    r.nodeRef("btnTask", btnTask);
    r.nodeRef("btnSign", btnSign);
    r.nodeRef("btnYang", btnYang);
    r.nodeRef("txtYang", txtYang);
    r.nodeRef("btnDev", btnDev);
    r.nodeRef("redTask", redTask);
    r.nodeRef("redIsland", redIsland);
    r.nodeRef("redSign", redSign);
    r.nodeRef("redShop", redShop);
    r.nodeRef("btnBoatPow", btnBoatPow);
    r.nodeRef("barPow", barPow);
    r.nodeRef("iconBoatSpeedUp", iconBoatSpeedUp);
    r.nodeRef("effectJiasu", effectJiasu);
    r.nodeRef("imgAd", imgAd);
    r.nodeRef("tapEffect", tapEffect);
}

void Pre_Home::describe(nlohmann::json& out) const {
    out["boatPow"] = Data::runTimeData.boatPow;
    // The power object exists from awake() on; before that the answer is false.
    out["boatPowAble"] = power_ && power_->able();
    out["speeding"] = Data::runTimeData.isBoatPowSpeeding;
}

void Pre_Home::awake() {
    instance_ = handleAs(this);
    power_ = std::make_unique<BoatPower>(BoatPower::fromConfig());
}

void Pre_Home::onDestroy() {
    // The instance is cleared only by its owner, so a newer home screen that has already taken the
    // place keeps it.
    if (instance_.get() == this) instance_ = {};
    connections_.clear();
    // The action is identified by the object and method it was added with, so both must match the
    // call in start().
    MainLoop::removeLoopAction(MainLoop::Action(this, &Pre_Home::tick));
}

void Pre_Home::start() {
    hookButtons();
    connections_.push_back(Events::Changed_coin.connect([this](double n) { onCoinChange(n); }));
    connections_.push_back(Events::Changed_diamond.connect([this](int n) { onDiamondChange(n); }));
    // Experience alone moves only the bar: every delivery pays some, and the rest of the screen
    // (the island dot above all) does not depend on it.
    connections_.push_back(Events::Changed_exp.connect([this] { updateLevelShow(); }));
    for (auto* e : {&Events::Changed_level, &Events::Changed_language})
        connections_.push_back(e->connect([this] { updateShow(); }));
    connections_.push_back(Events::AdAddPowCompleted.connect([this] { onPowerCompleted(); }));
    // The tick uses the power object without a check, which holds because awake() has made it
    // before start().
    MainLoop::addLoopAction(MainLoop::Action(this, &Pre_Home::tick), kTickCd, 0);
    ui::show(iconBoatSpeedUp, false);
    ui::show(effectJiasu, false);
    ui::show(btnDev, AdService::is_test);
    // The counters' icons take the player to where more of it is found.
    for (const auto& icon : {btnCoin, btnDiamond})
        if (auto* way = icon ? icon->getComponent<BtnGetWay>() : nullptr) way->setGetWay(GetWay::Shop_bottom);
    // Presses made before the screen started count as seen; otherwise the first update would play
    // an effect for an old one.
    if (auto* input = scene().system<engine::PointerInput>()) seenPresses_ = input->pressCount();
    updateShow();
    updateSignRed();
    showPowerFill();
}

// The handlers hold a weak handle, so a click that arrives after the screen is gone does nothing.
void Pre_Home::hookButtons() {
    auto self = handleAs(this);
    auto bind = [self](const engine::WeakRef<engine::Node>& button, void (Pre_Home::*action)()) {
        ui::onClick(button, [self, action] {
            if (auto* home = self.get()) (home->*action)();
        });
    };
    bind(btnSetting, &Pre_Home::onClickSetting);
    bind(btnShop, &Pre_Home::onClickShop);
    bind(btnReview, &Pre_Home::onClickReview);
    bind(btnTask, &Pre_Home::onClickTask);
    bind(btnLevelUp, &Pre_Home::onClickLevelUp);
    bind(btnSign, &Pre_Home::onClickSign);
    bind(btnYang, &Pre_Home::onClickYang);
    if (auto* n = btnBoatPow.get())
        if (auto* button = n->getComponent<engine::Button>()) {
            // The boat button needs press and release apart, since the boost lasts as long as it
            // is held. Clearing first keeps a repeated call from running the handlers twice.
            button->onPress().clear();
            button->onRelease().clear();
            button->onPress().add([self] {
                if (auto* home = self.get()) home->onBoatBtnDown();
            });
            button->onRelease().add([self] {
                if (auto* home = self.get()) home->onBoatBtnUp();
            });
        }
}

void Pre_Home::updateShow() {
    ui::setText(txtCoin, StrHelper::num2str_7(Data::gameData.coin));
    ui::setText(txtDiamond, StrHelper::num2str_7(Data::gameData.diamond));
    // The fitting measures the text, so it has to follow setText().
    fitCounter(txtCoin);
    fitCounter(txtDiamond);
    updateLevelShow();
    ui::setText(txtYang, ui::text("Sheep_Title"));
    updateIslandReview();
}

void Pre_Home::updateLevelShow() {
    const auto* row = Config::UserLevel::get(Data::gameData.level);
    // A missing row or a requirement of 0 gives an empty bar instead of a division by zero. With
    // 30 of 120 experience the fill is 0.25.
    const float fill =
        row && row->exp > 0 ? static_cast<float>(Data::gameData.exp) / static_cast<float>(row->exp) : 0;
    // Only the bar is capped: 150 of 120 gives 1.25, drawn as full, while the check below uses the
    // uncapped value.
    ui::setFill(barExp, std::min(fill, 1.f));
    ui::setText(txtLevel, ui::format(ui::text("Lv"), {std::to_string(Data::gameData.level)}));
    // No next level: the bar stays full and offers nothing.
    const bool canLevelUp = fill >= 1 && Config::UserLevel::get(Data::gameData.level + 1) != nullptr;
    // The button and the level text exclude each other, so exactly one of them is asked to show.
    ui::show(btnLevelUp, canLevelUp);
    ui::show(txtLevel, !canLevelUp);
}

void Pre_Home::pulse(const engine::WeakRef<engine::Node>& icon) {
    engine::Node* n = icon.get();
    if (!n) return;
    // Coins can arrive while the icon is still pulsing. Without the stop and the reset, the new
    // pulse would start from an enlarged icon and swing back to that size.
    engine::TweenSystem::of(scene()).killTweensOf(*n);
    n->rect().localScale = {1, 1, 1};
    engine::tweenScale(*n, {1.1f, 1.1f, 1}, 0.35f).setLoops(6, engine::LoopType::Yoyo);
}

void Pre_Home::onCoinChange(double amount) {
    updateShow();
    pulse(iconCoin);
    // Spending redraws and pulses too, but stays without the gain sound.
    if (amount > 0) ui::sound("playCoinGet");
}

void Pre_Home::onDiamondChange(int amount) {
    updateShow();
    pulse(iconDiamond);
    if (amount > 0) ui::sound("playCoinGet");
}

void Pre_Home::updateIslandReview() {
    ui::show(redIsland, HomeRules::islandDot());
}

void Pre_Home::updateTaskRed() {
    ui::show(redTask, HomeRules::taskDot());
}

void Pre_Home::updateSignRed() {
    ui::show(redSign, HomeRules::signDot());
}

void Pre_Home::updateShopRed() {
    // A negative value means that the interval has not been fetched yet; it is read once at first
    // need and then kept.
    if (updateShopRedCdTm_ < 0) updateShopRedCdTm_ = HomeRules::shopDotInterval();
    // The shop rule is asked again only when the interval has passed on the clock that update()
    // sums up, however often tick() calls.
    if (realTime_ - preUpdateShopRedTm_ < static_cast<double>(updateShopRedCdTm_)) return;
    preUpdateShopRedTm_ = realTime_;
    ui::show(redShop, HomeRules::shopDot());
}

void Pre_Home::update(float dt) {
    realTime_ += static_cast<double>(dt);
    playTapEffect();
}

void Pre_Home::playTapEffect() {
    auto* input = scene().system<engine::PointerInput>();
    if (!input || input->pressCount() == seenPresses_) return;
    // The press is marked as seen before the checks below, so taps made during the guide are not
    // played later. Several presses within one frame give one effect, at the last position.
    seenPresses_ = input->pressCount();
    engine::Node* fx = tapEffect.get();
    if (!fx || Data::userData.guide < kGuideFinished) return;
    fx->setWorldPosition(input->lastPressPosition());
    fx->setAsLastSibling();
    fx->setActive(true);
    // There is one effect node for all taps. A quick second tap stops the running tweens and
    // starts again from scale 0.3 and alpha 0.9; after 0.35 s the node is still active but fully
    // transparent.
    engine::TweenSystem::of(scene()).killTweensOf(*fx);
    fx->rect().localScale = {0.3f, 0.3f, 1};
    auto* img = fx->getComponent<engine::Image>();
    if (img) img->setColor({1, 1, 1, 0.9f});
    engine::tweenScale(*fx, {1.2f, 1.2f, 1}, 0.35f).setEase(engine::Ease::OutQuad);
    if (img) {
        // The alpha tween may outlive the image, so it works through a weak handle and not the
        // pointer.
        auto imgRef = img->handleAs(img);
        engine::tweenAlpha(
            *fx, [imgRef] { return imgRef ? imgRef->color() : engine::Color::white(); },
            [imgRef](const engine::Color& c) {
                if (auto* i = imgRef.get()) i->setColor(c);
            },
            0.f, 0.35f);
    }
}

// Moves the power on by one step, shows what changed and redraws the bar. It runs from the main
// loop and once more, directly, after a refill.
void Pre_Home::tick() {
    tickCount_ += 1;
    switch (power_->tick()) {
        case BoatPower::Change::BecameFull:
            ui::show(iconBoatSpeedUp, true);
            ui::show(imgAd, false);
            break;
        case BoatPower::Change::RanOut:
            ui::show(imgAd, true);
            ui::show(iconBoatSpeedUp, false);
            // The player may still be holding the button when the power runs out, so its pressed
            // look is ended here and not left to the release.
            stopSpeeding(0.1f);
            Panels::open("Panel_Ad_SpeedUpAddPow");
            break;
        case BoatPower::Change::None:
            break;
    }
    showPowerFill();
    const auto count = static_cast<long>(tickCount_);
    // The two dots share the ticks: tasks at 5, 10, 15, shop at 9, 18, 27. On 45 both would be due
    // and the task dot wins, so the shop waits until 54.
    if (count % 5 == 0)
        updateTaskRed();
    else if (count % 9 == 0)
        updateShopRed();
}

void Pre_Home::showPowerFill() {
    engine::Node* bar = barPow.get();
    auto* img = bar ? bar->getComponent<engine::Image>() : nullptr;
    if (!img) return;
    auto ref = img->handleAs(img);
    // The tween lasts as long as the gap between two ticks, so the bar glides from one value to
    // the next instead of jumping.
    engine::tweenFloat(
        *bar, [ref] { return ref ? ref->fillAmount() : 0.f; },
        [ref](const float& v) {
            if (auto* i = ref.get()) i->setFillAmount(v);
        },
        power_->fill(), kTickCd);
    // The colour follows the fill the bar shows now, not the value it is heading for.
    const auto step = static_cast<int>(power_->colourStep(img->fillAmount()));
    // A colour tween starts only on a new step. The step is an index into the colour list, so an
    // empty list has to stop here, and colourStep() must stay within the list's size.
    if (step == preColorStep_ || power_->settings().colours.empty()) return;
    preColorStep_ = step;
    const engine::Color to = htmlColour(power_->settings().colours[static_cast<std::size_t>(step)]);
    engine::tweenColor(
        *bar, [ref] { return ref ? ref->color() : engine::Color::white(); },
        [ref](const engine::Color& c) {
            if (auto* i = ref.get()) i->setColor(c);
        },
        to, kTickCd);
}

void Pre_Home::stopSpeeding(float scaleTime) {
    if (auto* n = btnBoatPow.get()) engine::tweenScale(*n, {1, 1, 1}, scaleTime);
    ui::show(effectJiasu, false);
}

void Pre_Home::onBoatBtnDown() {
    // press() decides whether there is power to use. On a refusal the button keeps its size and
    // the refill offer opens instead.
    if (power_->press()) {
        if (auto* n = btnBoatPow.get()) engine::tweenScale(*n, {kPressedScale, kPressedScale, 1}, 0.3f);
        ui::show(effectJiasu, true);
    } else {
        Panels::open("Panel_Ad_SpeedUpAddPow");
    }
    ui::sound("playButton");
}

void Pre_Home::onBoatBtnUp() {
    power_->release();
    engine::Node* n = btnBoatPow.get();
    // A scale below 1 shows that the press had taken hold. After a refused press, or once the
    // button is back at full size, there is nothing to undo.
    if (n && n->rect().localScale.x < 1) stopSpeeding(0.3f);
}

void Pre_Home::onPowerCompleted() {
    power_->refill();
    // Ticking at once updates the icons and the bar without waiting for the loop. It also counts
    // as a tick for the rhythm of the dots.
    tick();
    // The advert mark is hidden here as well, since tick() hides it only when it reports that the
    // power became full.
    ui::show(imgAd, false);
}

namespace {
// The sound belongs to the tap, so it plays even when the panel was open already or could not be
// made.
void openWithSound(const char* name) {
    Panels::open(name);
    ui::sound("playButton");
}
}  // namespace

void Pre_Home::onClickSetting() {
    openWithSound("Pre_Setting");
}

void Pre_Home::onClickShop() {
    ui::show(redShop, false);
    openWithSound("Pre_Shop");
}

void Pre_Home::onClickReview() {
    openWithSound("Pre_IslandReview");
    // Looking at the panel puts the dot out at once; the next updateShow() asks the rule again and
    // may bring it back.
    ui::show(redIsland, false);
}

void Pre_Home::onClickTask() {
    openWithSound("Pre_Task");
    // The task rules may keep their own note of the visit; the hook is optional. The dot is judged
    // again on a later fifth tick.
    if (HomeRules::onTaskPanelOpened) HomeRules::onTaskPanelOpened();
    ui::show(redTask, false);
}

void Pre_Home::onClickLevelUp() {
    openWithSound("Pre_UserLevelUp");
}

void Pre_Home::onClickSign() {
    openWithSound("Pre_Sign");
    ui::show(redSign, false);
}

void Pre_Home::onClickYang() {
    auto& store = GameServices::get().settings();
    // The stored value is the day of the last pass, so the game is closed for the rest of that day
    // and opens again when the date string changes.
    if (store.getString(kYangPassDayKey).value_or("") == TimeHelper::getTodayStr()) {
        Tips::show(ui::text("Sheep_PassTips"), 2);
        return;
    }
    if (HomeRules::openMiniGame) HomeRules::openMiniGame();
}
