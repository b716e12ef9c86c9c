/*
 * Drives the home screen's boost offers and the running boosts on one repeating tick. Each tick
 * lowers the countdowns, then asks cycle_ which offers are due and shows them as icons or as the
 * coin double button. A press marks the offer in use and opens its panel, which later calls
 * addBuff() or resetCd() here. Boost times live in Data::adBuffData, while the icons and the left
 * column are lists of weak node references. Elements leave through slideOut(), which closes the
 * gap and brings the next queued tip.
 */
#include "ui/boost/Pre_Ad.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "boost/AdBuffs.h"
#include "boost/AdDataCtrl.h"
#include "boost/AdService.h"
#include "config/ConfigTypes.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "data/GuideStep.h"
#include "data/UsageCounter.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "framework/SceneGameObjs.h"
#include "framework/StrHelper.h"
#include "ui/BasePanel.h"
#include "ui/PanelUi.h"
#include "ui/Panels.h"
#include "ui/UiView.h"
#include "ui/boost/AdOfferPanel.h"
#include "ui/boost/ComAdIcon.h"
#include "ui/boost/Pre_AdBox.h"

namespace {

// A fraction of a tick, so an element has slid out before the next tick comes.
constexpr float kSlideTm = Pre_Ad::tickTm * 0.3f;
constexpr float kIconOutX = 200;
constexpr float kLeftTopOutX = -250;
constexpr float kEnterX = -200;

bool tutorialRunning() {
    return Data::userData.guide < GuideStep::kMainFinished;
}

// Null for a node that is gone as well as for one without the component, so callers need one test.
ComAdBuff* leftTopOf(const engine::WeakRef<engine::Node>& n) {
    return n ? n->getComponent<ComAdBuff>() : nullptr;
}

ComAdIcon* iconOf(const engine::WeakRef<engine::Node>& n) {
    return n ? n->getComponent<ComAdIcon>() : nullptr;
}

/// The first node of that name at or below `n`.
engine::Node* findNamed(engine::Node& n, std::string_view name) {
    if (n.name() == name) return &n;
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (engine::Node* found = findNamed(*n.child(i), name)) return found;
    return nullptr;
}

// Stops the running tweens first, or two would write the position. That would also cancel an exit
// slide, so an element on its way out must not be passed here.
void moveTo(engine::Node& n, engine::Vec2 to, float seconds, engine::Ease ease) {
    engine::TweenSystem::of(n.scene()).killTweensOf(n);
    engine::tweenLocalPosition(n, to, seconds).setEase(ease);
}

}  // namespace

// The names are panels derived from AdOfferPanel, the type pressOffer() casts to. An id without a
// panel gives an empty name.
std::string_view Pre_Ad::panelOf(int adId) {
    switch (adId) {
        case 2:
            return "Panel_Ad_Buff_GrowupSpeed";
        case 3:
            return "Panel_Ad_Buff_FruitNum";
        case 4:
            return "Panel_Ad_Buff_BoatNoCd";
        case 5:
            return "Panel_Ad_Buff_WorkerQuick";
        case 6:
            return "Panel_Ad_RandBox";
        case 7:
            return "Panel_Ad_CoinLess";
        case 8:
            return "Panel_Ad_CoinLot";
        default:
            return {};
    }
}

void Pre_Ad::read(const engine::SceneReader& r) {
    r.nodeRef("rightTop", rightTop);
    r.nodeRef("leftTop", leftTop);
    r.nodeRef("btnCoinDouble", btnCoinDouble);
    r.nodeRef("coinDoubleRun", coinDoubleRun);
    r.nodeRef("txtCoinDoubleTime", txtCoinDoubleTime);
    r.nodeRef("barCoinDouble", barCoinDouble);
    iconTemplate = r.getString("iconTemplate", iconTemplate);
    buffTemplate = r.getString("buffTemplate", buffTemplate);
    tipTemplate = r.getString("tipTemplate", tipTemplate);
    heroTipTemplate = r.getString("heroTipTemplate", heroTipTemplate);
    boxTemplate = r.getString("boxTemplate", boxTemplate);
    iconDistance = r.getFloat("iconDistance", iconDistance);
    buffDistance = r.getFloat("buffDistance", buffDistance);
}

void Pre_Ad::describe(nlohmann::json& out) const {
    auto& cd = out["adCdDic"];
    for (int id : cycle_.ids()) cd[std::to_string(id)] = cycle_.entry(id);
    out["icons"] = adIconList_.size();
    out["leftTop"] = adBuffList_.size();
    out["queuedTips"] = tipContentList_.size();
    const AdBuffData& b = Data::adBuffData;
    out["buffs"] = {{"coinDoubleLessTm", b.coinDoubleLessTm},
                    {"growUpLessTm", b.growUpLessTm},
                    {"fruitNumAddLessTm", b.fruitNumAddLessTm},
                    {"boatNoCdLessTm", b.boatNoCdLessTm},
                    {"workSpeedLessTm", b.workSpeedLessTm}};
}

void Pre_Ad::awake() {
    instance_ = handleAs(this);
}

void Pre_Ad::onDestroy() {
    // Another Pre_Ad may have taken over the static handle by now, and it must keep it.
    if (instance_.get() == this) instance_ = {};
    connections_.clear();
    // The loop action holds a plain pointer to this object, so it has to go before the object
    // does.
    MainLoop::removeLoopAction(MainLoop::Action(this, &Pre_Ad::tick));
}

void Pre_Ad::start() {
    cycle_ = AdOfferCycle{};
    MainLoop::addLoopAction(MainLoop::Action(this, &Pre_Ad::tick), tickTm, 0);
    // Hidden until the cycle offers a coin double in addAdIconShow().
    ui::show(btnCoinDouble, false);
    ui::show(coinDoubleRun, false);
    auto self = handleAs(this);
    ui::onClick(btnCoinDouble, [self] {
        if (auto* ad = self.get()) ad->onClickCoinDouble();
    });
    connections_.push_back(Events::TipLeftTop.connect([self](const std::string& text) {
        if (auto* ad = self.get()) ad->showLeftTopTip(text);
    }));
    connections_.push_back(Events::HeroBuffPropLeftTop.connect([self](int heroId, int propId, double num) {
        if (auto* ad = self.get()) ad->showLeftTopHeroBuffProp(heroId, propId, num);
    }));
}

void Pre_Ad::update(float dt) {
    // Counts frame time, during the tutorial too; it serves the tips' repeat check and not the
    // boosts.
    realTime_ += dt;
}

void Pre_Ad::tick() {
    // During the tutorial nothing below runs: boosts keep their time and no offer comes up.
    if (tutorialRunning()) {
        sawGuideRunning_ = true;
        return;
    }
    if (sawGuideRunning_) {
        // The tutorial ended in this launch: the offers' play-time gates count from now.
        sawGuideRunning_ = false;
        guideEndTm = Data::runTimeData.gameTm;
    }
    // Countdowns go before the cycle, so a cooldown started by a boost that ends now is known to
    // this tick's cycle. Icons are also ticked before new ones are added, so a new icon keeps its
    // full time until the next tick.
    tickCoinDouble();
    AdBuffs::tickWorldBuffs(Data::adBuffData, tickTm);
    tickLeftTop();
    tickIcons();
    const AdOfferCycle::Gate gate{Data::gameData.level, Data::runTimeData.gameTm, guideEndTm};
    const std::vector<int> shown =
        cycle_.tick(tickTm, gate, [](int id) { return AdDataCtrl::getDayAdCount(id); });
    for (int id : shown) addAdIconShow(id);
    // The coin double has a fixed button and no place in the column, so on its own it moves no
    // icon.
    if (std::any_of(shown.begin(), shown.end(), [](int id) { return id != AdBuffs::kCoinDouble; }))
        replaceIcons();
}

void Pre_Ad::tickCoinDouble() {
    // A reference into the shared data, so the subtraction below is what shortens the boost.
    float& left = Data::adBuffData.coinDoubleLessTm;
    // Counted once per offer; addAdIconShow() clears the flag when the next one comes.
    if (!coinDoubleShowCounted_ && ui::shown(btnCoinDouble)) {
        coinDoubleShowCounted_ = true;
        UsageCounter::count(UsageRow::CoinDouble, UsageStep::EnterShow);
    }
    // Leaving early when nothing runs means the reset below happens once, on the tick that brings
    // the time to 0.
    if (left <= 0) return;
    left = std::max(0.f, left - tickTm);
    if (left > 0) {
        writeCoinDoubleTime();
        ui::show(btnCoinDouble, false);
        return;
    }
    cycle_.resetCd(AdBuffs::kCoinDouble);
    ui::show(coinDoubleRun, false);
}

void Pre_Ad::writeCoinDoubleTime() {
    const float left = Data::adBuffData.coinDoubleLessTm;
    ui::setText(txtCoinDoubleTime, StrHelper::sec2ms(left));
    const Config::AD* row = Config::AD::get(AdBuffs::kCoinDouble);
    // The row's value stands for a full bar: 45 seconds left of 180 fill 0.25. A missing row or a
    // value of 0 gives an empty bar instead of a division by zero.
    ui::setFill(barCoinDouble, row && row->value > 0 ? std::clamp(left / row->value, 0.f, 1.f) : 0.f);
}

// Each element counts its own lessTm by the same tickTm that tickWorldBuffs() gets, which keeps a
// boost's shown time in step with its data.
void Pre_Ad::tickLeftTop() {
    // Walk a copy: an element that ends leaves the list.
    const auto elements = adBuffList_;
    for (const auto& ref : elements) {
        ComAdBuff* e = leftTopOf(ref);
        if (!e) continue;
        e->lessTm = std::max(0.f, e->lessTm - tickTm);
        if (e->isBoost()) ui::setText(e->txt, StrHelper::sec2ms(e->lessTm));
        if (e->lessTm > 0) continue;
        // The boost's offer begins its cooldown now that the boost has run out; a tip has no offer
        // behind it.
        if (e->isBoost()) cycle_.resetCd(e->adId);
        // Taken off the list before it slides, so it frees its place for a tip at once and
        // replaceLeftTop() can't pull it back.
        adBuffList_.erase(std::remove(adBuffList_.begin(), adBuffList_.end(), ref), adBuffList_.end());
        slideOut(*ref.get(), kLeftTopOutX, false);
    }
    // Drops the references to nodes that were destroyed some other way.
    adBuffList_.erase(
        std::remove_if(adBuffList_.begin(), adBuffList_.end(), [](const auto& r) { return !r; }),
        adBuffList_.end());
}

void Pre_Ad::tickIcons() {
    // New icons go in at the front, so this walks from the oldest to the newest. Icons are erased
    // when their slide ends and not in this loop, which keeps the iterators valid.
    for (auto it = adIconList_.rbegin(); it != adIconList_.rend(); ++it) {
        ComAdIcon* icon = iconOf(*it);
        // An icon already sliding out must not start a second slide.
        if (!icon || icon->leaving) continue;
        icon->tickTm(tickTm);
        // A pressed icon arrives here as well, because pressOffer() sets its showTm to 0.
        if (icon->showTm > 0) continue;
        icon->leaving = true;
        if (icon->adId == 6) Events::trig_AdBoxDispose();
        slideOut(icon->node(), kIconOutX, true);
    }
}

// Moves the element to `x` and destroys it on arrival; `icon` tells which column it belongs to.
// The completion holds weak handles, since the panel or the element may be gone by then.
void Pre_Ad::slideOut(engine::Node& element, float x, bool icon) {
    auto self = handleAs(this);
    auto ref = element.handle();
    engine::TweenSystem::of(element.scene()).killTweensOf(element);
    engine::tweenLocalX(element, x, kSlideTm).onComplete([self, ref, icon] {
        Pre_Ad* ad = self.get();
        engine::Node* n = ref.get();
        if (!ad || !n) return;
        if (icon) {
            const ComAdIcon* i = n->getComponent<ComAdIcon>();
            auto& list = ad->adIconList_;
            list.erase(std::remove(list.begin(), list.end(), ref), list.end());
            // A pressed icon's cooldown comes from its panel.
            if (i && !i->pressed) ad->cycle_.resetCd(i->adId);
            n->destroy();
            ad->replaceIcons();
        } else {
            // Already off the list, so what is left is to close the gap and let a waiting tip in.
            n->destroy();
            ad->replaceLeftTop();
            ad->showNextTip();
        }
    });
}

void Pre_Ad::addAdIconShow(int adId) {
    if (adId == AdBuffs::kCoinDouble) {
        // While a coin double runs the button would only offer what is running.
        if (!AdBuffs::running(Data::adBuffData, adId)) ui::show(btnCoinDouble, true);
        // Cleared for each new offer, so its first tick on screen counts as a new showing.
        coinDoubleShowCounted_ = false;
        return;
    }
    engine::Node* root = rightTop.get();
    if (!root) return;
    auto made = panel_ui::instantiate(iconTemplate, *root);
    engine::Node* n = made.get();
    ComAdIcon* icon = n ? n->getComponent<ComAdIcon>() : nullptr;
    if (!icon) {
        // A template without the icon component is of no use, and its node must not stay in the
        // column.
        if (n) n->destroy();
        return;
    }
    n->setName("adIcon_" + std::to_string(adId));
    // Starts one iconDistance to the right; the x other than 0 is how replaceIcons() knows it as
    // an entering icon and bounces it in.
    n->setLocalPosition(engine::Vec2{iconDistance, 0});
    icon->setAd(adId);
    auto self = handleAs(this);
    ui::onClick(made, [self, adId] {
        if (auto* ad = self.get()) ad->pressOffer(adId);
    });
    // The newest icon takes the top place and pushes the older ones down.
    adIconList_.insert(adIconList_.begin(), made);
    if (adId == Pre_AdBox::kAdId) showWorldBox();
}

// The crate in the world accompanies its icon. Without a scene layer, or if the box can't be
// shown, the icon stands alone.
void Pre_Ad::showWorldBox() {
    SceneGameObjs* objs = SceneGameObjs::instance();
    engine::Node* layer = objs ? objs->adBoxLayer.get() : nullptr;
    if (!layer) return;
    auto made = panel_ui::instantiate(boxTemplate, *layer);
    engine::Node* n = made.get();
    Pre_AdBox* box = n ? n->getComponent<Pre_AdBox>() : nullptr;
    if (!box) {
        if (n) n->destroy();
        return;
    }
    n->setName("Pre_AdBox");
    if (!box->show(*layer)) n->destroy();
}

void Pre_Ad::pressOffer(int adId) {
    if (!cycle_.offered(adId)) return;  // pressed twice, or the world box after the icon
    for (const auto& ref : adIconList_)
        if (ComAdIcon* icon = iconOf(ref); icon && icon->adId == adId) {
            // No slide starts here: the next tick finds 0 seconds left and sends the icon out. The
            // pressed mark keeps that exit from starting the cooldown while the panel is open.
            icon->showTm = 0;
            icon->pressed = true;
        }
    // Set before the panel opens, so that a cooldown given back from there is not overwritten.
    cycle_.setInUse(adId);
    ui::sound("playButton");
    const std::string_view name = panelOf(adId);
    if (name.empty()) return;
    if (auto* panel = dynamic_cast<AdOfferPanel*>(Panels::open(name))) {
        // The id is set after opening, so the panel has to redraw for texts that depend on it,
        // such as the coin amount.
        panel->adId = adId;
        panel->updateShow();
    } else {
        // No panel could be made: give the offer back to its cooldown rather than lose it.
        cycle_.resetCd(adId);
    }
}

// Stacks the icons downwards: with an iconDistance of 150 they go to 0, -150 and -300. Leaving
// icons are passed over, both to let the others close up and because moveTo() would stop their
// exit.
void Pre_Ad::replaceIcons() {
    float y = 0;
    for (const auto& ref : adIconList_) {
        engine::Node* n = ref.get();
        const ComAdIcon* icon = iconOf(ref);
        if (!n || !icon || icon->leaving) continue;
        const engine::Vec3 p = n->localPosition();
        // Entering icons bounce in over a second, those just changing rows glide in half of that,
        // and those in place are left alone.
        if (p.x != 0)
            moveTo(*n, {0, y}, 1.f, engine::Ease::OutBounce);
        else if (p.y != y)
            moveTo(*n, {0, y}, 0.5f, engine::Ease::OutQuad);
        y -= iconDistance;
    }
}

// Needs no test for leaving elements, as tickLeftTop() takes them off the list before they slide.
void Pre_Ad::replaceLeftTop() {
    float y = 0;
    for (const auto& ref : adBuffList_) {
        engine::Node* n = ref.get();
        if (!n) continue;
        const engine::Vec3 p = n->localPosition();
        if (p.x != 0 || p.y != y) moveTo(*n, {0, y}, 0.5f, engine::Ease::OutQuad);
        y -= buffDistance;
    }
}

// Also the index of the first place below the boosts. Boosts are inserted at 0 and tips at this
// count, so boosts stay above tips, and a new tip goes above older ones.
std::size_t Pre_Ad::boostElementCount() const {
    return static_cast<std::size_t>(std::count_if(adBuffList_.begin(), adBuffList_.end(), [](const auto& r) {
        const ComAdBuff* e = leftTopOf(r);
        return e && e->isBoost();
    }));
}

// Places the element outside the left edge at row `at`; the caller fills it and then calls
// replaceLeftTop() to slide it in. Returns null, with no node left behind, if the column or a
// usable template is missing.
engine::Node* Pre_Ad::makeLeftTop(const std::string& templatePath, std::size_t at) {
    engine::Node* root = leftTop.get();
    if (!root) return nullptr;
    auto made = panel_ui::instantiate(templatePath, *root);
    engine::Node* n = made.get();
    if (!n || !n->getComponent<ComAdBuff>()) {
        if (n) n->destroy();
        return nullptr;
    }
    n->setLocalPosition(engine::Vec2{kEnterX, -static_cast<float>(at) * buffDistance});
    // The insert position is capped at the list's size, since inserting past the end is undefined.
    adBuffList_.insert(adBuffList_.begin() + static_cast<std::ptrdiff_t>(std::min(at, adBuffList_.size())),
                       made);
    return n;
}

void Pre_Ad::addBuff(int buffId) {
    // Other ids are ignored; the coin double has its own path through grantCoinDouble().
    if (buffId < AdBuffs::kGrowUp || buffId > AdBuffs::kWorkerSpeed) return;
    if (!AdBuffs::start(Data::adBuffData, buffId)) return;
    // Read after the start, so the element begins with the same time as the data.
    const float s = AdBuffs::secondsLeft(Data::adBuffData, buffId);
    if (engine::Node* n = makeLeftTop(buffTemplate, 0)) {
        n->setName("buff_" + std::to_string(buffId));
        ComAdBuff* e = n->getComponent<ComAdBuff>();
        e->adId = buffId;
        e->lessTm = s;
        ui::setSprite(e->icon, "adIcon/buff_" + std::to_string(buffId));
        ui::setText(e->txt, StrHelper::sec2ms(s));
    }
    replaceLeftTop();
}

// The same text is dropped if it was queued within the last kTipRepeatSeconds. The time noted is
// that of queueing, and a dropped repeat does not renew it.
void Pre_Ad::showLeftTopTip(const std::string& content) {
    if (tutorialRunning() || content.empty()) return;
    if (auto it = tipCdMap_.find(content);
        it != tipCdMap_.end() && realTime_ - it->second <= kTipRepeatSeconds)
        return;
    tipContentList_.push_back(content);
    tipCdMap_[content] = realTime_;
    showNextTip();
}

void Pre_Ad::showNextTip() {
    // Boosts count towards the limit too, so a full column keeps tips waiting until slideOut()
    // calls this again.
    if (adBuffList_.size() >= kMaxLeftTop || tipContentList_.empty()) return;
    const std::size_t k = boostElementCount();
    engine::Node* n = makeLeftTop(tipTemplate, k);
    if (!n) return;
    n->setName("tip");
    ComAdBuff* e = n->getComponent<ComAdBuff>();
    e->adId = ComAdBuff::kTip;
    e->lessTm = kTipSeconds;
    ui::setText(e->txt, tipContentList_.front());
    // Removed once its element exists; if none could be made, the text stays queued.
    tipContentList_.pop_front();
    replaceLeftTop();
}

// Hero tips skip the queue, the repeat check and the kMaxLeftTop limit, but they take a place in
// the list and so can hold text tips back.
void Pre_Ad::showLeftTopHeroBuffProp(int heroId, int propId, double propNum) {
    if (tutorialRunning()) return;
    const std::size_t k = boostElementCount();
    engine::Node* n = makeLeftTop(heroTipTemplate, k);
    if (!n) return;
    n->setName("heroTip");
    ComAdBuff* e = n->getComponent<ComAdBuff>();
    e->adId = ComAdBuff::kTip;
    e->lessTm = kTipSeconds;
    if (const Config::Hero* hero = Config::Hero::get(heroId))
        if (auto head = ResLoad::get_instance().loadHeroHeadNew(hero->heroIcon))
            ui::setSprite(e->icon, *head);
    // The item picture has no field in ComAdBuff and is looked up by name; a template without it
    // just shows no item.
    if (engine::Node* prop = findNamed(*n, "imgPropIcon"))
        ui::setSprite(prop->handle(), ResLoad::get_instance().loadPropIcon(propId));
    ui::setText(e->txt, "+" + StrHelper::num2str_7(propNum));
    replaceLeftTop();
}

void Pre_Ad::onClickCoinDouble() {
    // The button has no offer panel in between, so one tap counts as both entering the offer and
    // asking for the advert.
    UsageCounter::count(UsageRow::CoinDouble, UsageStep::EnterClick);
    UsageCounter::count(UsageRow::CoinDouble, UsageStep::AdClick);
    auto self = handleAs(this);
    AdService::getAd("").Show([self] {
        if (auto* ad = self.get()) ad->grantCoinDouble();
    });
    ui::sound("playButton");
}

void Pre_Ad::grantCoinDouble() {
    UsageCounter::count(UsageRow::CoinDouble, UsageStep::AdComplete);
    ui::show(btnCoinDouble, false);
    ui::show(coinDoubleRun, true);
    // Must come before the time is written, which reads the seconds set here. The offer's cooldown
    // waits until tickCoinDouble() sees the boost end.
    AdBuffs::start(Data::adBuffData, AdBuffs::kCoinDouble);
    writeCoinDoubleTime();
}
