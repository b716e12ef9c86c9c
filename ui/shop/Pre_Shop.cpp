/*
 * Opening the panel builds the coin boxes once and draws the current counts and prices, after
 * which a one-second loop action redraws the free boxes that are waiting. Clicks go to
 * FreeBoxRules for the free boxes and to ShopCtrl for purchases, and what these return is shown as
 * rewards. The free boxes are checked before the advert and again when it ends, since their state
 * may change in between. Click and advert callbacks hold a handle to the panel and test it, while
 * the loop action is bound to the panel itself and has to be removed on destruction.
 */
#include "ui/shop/Pre_Shop.h"

#include <algorithm>

#include "config/Config.h"
#include "config/ResLoad.h"
#include "data/ShopCtrl.h"
#include "data/UsageCounter.h"
#include "engine/core/SceneReader.h"
#include "framework/MainLoop.h"
#include "framework/StrHelper.h"
#include "ui/PanelUi.h"
#include "ui/Panels.h"
#include "ui/RewardShowAni.h"
#include "ui/hero/Pre_HeroGet.h"
#include "ui/shop/ShopResultReveal.h"
#include "ui/sign/SignPanelRules.h"
#include "ui/task/Pre_Task.h"

namespace {

using Kind = FreeBoxRules::Kind;
using State = ShopCtrl::FreeBox::State;

constexpr const char* kAdvertPlacement = "shop";
/// Coin box i shows shop picture 7 + i.
constexpr int kFirstCoinBoxIcon = 7;

UsageRow usageOf(Kind kind) {
    return kind == Kind::Hero ? UsageRow::FreeHero : UsageRow::FreeDiamond;
}

// Only a lack of diamonds gets an answer here; any other failed purchase ends without a message.
void showShortfall(const ShopCtrl::Purchase& bought) {
    if (bought.result == ShopCtrl::Result::DiamondLess) panel_ui::answer(PanelOutcome::diamondLess());
}

}  // namespace

void ComShopCoinBox::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txtCoin", txtCoin);
    r.nodeRef("btnBuy", btnBuy);
    r.nodeRef("txtPrice", txtPrice);
}

void Pre_Shop::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("scroll", scroll);
    r.nodeRef("content", content);
    r.nodeRef("coinList", coinList);
    r.nodeRef("heroCount", heroCount);
    r.nodeRef("heroAd", heroAd);
    r.nodeRef("heroGrey", heroGrey);
    r.nodeRef("diamondCount", diamondCount);
    r.nodeRef("diamondAd", diamondAd);
    r.nodeRef("diamondGrey", diamondGrey);
    r.nodeRef("btnHeroBox", btnHeroBox);
    r.nodeRef("txtHeroBoxPrice", txtHeroBoxPrice);
    r.nodeRef("btnHeroBox10", btnHeroBox10);
    r.nodeRef("txtHeroBox10Price", txtHeroBox10Price);
    // The present value is passed as the fallback, so a template without this setting keeps the
    // default path.
    coinBoxTemplate = r.getString("coinBoxTemplate", coinBoxTemplate);
}

void Pre_Shop::start() {
    BasePanel::start();
    auto self = handleAs(this);
    panel_ui::onClick(btnClose, [self] {
        if (auto* p = self.get()) p->close();
    });
    panel_ui::onClick(heroAd, [self] {
        if (auto* p = self.get()) p->onClickFreeBox(Kind::Hero);
    });
    panel_ui::onClick(diamondAd, [self] {
        if (auto* p = self.get()) p->onClickFreeBox(Kind::Diamond);
    });
    panel_ui::onClick(btnHeroBox, [self] {
        if (auto* p = self.get()) p->onClickDiamondHeroBox();
    });
    panel_ui::onClick(btnHeroBox10, [self] {
        if (auto* p = self.get()) p->onClickTenDrawBox();
    });
    // The cooldown displays run on the scheduler from the first frame, until the panel goes.
    MainLoop::addLoopAction(MainLoop::Action(this, &Pre_Shop::tick), kTickTm, kTickTm);
    // Tells `onDestroy` whether there is an action to remove, as a panel can go before it has
    // started.
    tickAdded_ = true;
}

void Pre_Shop::open() {
    instance = handleAs(this);
    BasePanel::open();
    updateShow();
    for (UsageRow row : {UsageRow::FreeHero, UsageRow::FreeDiamond})
        for (UsageStep step : {UsageStep::EnterShow, UsageStep::EnterClick}) UsageCounter::count(row, step);
    UsageCounter::count(ShopUsage::ShowShop);
    // Zero means no place was asked for. The value is kept until `close` resets it, so the next
    // plain opening does not jump.
    if (scrollValue > 0) scrollTo(scrollValue);
}

void Pre_Shop::close() {
    // A second close while the panel is leaving must not play the sound or bring up the task panel
    // again.
    if (isLeaving()) return;
    scrollValue = 0;
    panel_ui::sound("playButton");
    BasePanel::close();
    // A task panel that still exists but is hidden comes back when the shop goes.
    if (Pre_Task* task = Pre_Task::instance.get(); task && !task->node().activeSelf()) task->SetActive(true);
}

void Pre_Shop::onDestroy() {
    // The action is made from the same object and method as in `start`, and must go before the
    // object it calls.
    if (tickAdded_) MainLoop::removeLoopAction(MainLoop::Action(this, &Pre_Shop::tick));
    tickAdded_ = false;
    // Another shop panel may have registered since, and its handle must not be cleared.
    if (instance.get() == this) instance = {};
    BasePanel::onDestroy();
}

void Pre_Shop::update(float) {
    if (pendingScroll_ < 0 || BasePanel::opening()) return;
    const float fraction = pendingScroll_;
    // A negative value means nothing is pending. It is cleared first, so the scroll is applied
    // once; `scrollTo` sets it again only while the panel is opening.
    pendingScroll_ = -1;
    scrollTo(fraction);
}

void Pre_Shop::scrollTo(float fraction) {
    // The list cannot measure itself while the panel scales open: the place is set again once the
    // panel stands.
    if (BasePanel::opening()) pendingScroll_ = fraction;
    engine::Node* list = scroll.get();
    engine::Node* c = content.get();
    if (!list || !c) return;
    // The fraction is of the whole content height, not of the scroll range. With content 2000 high
    // in a list of 800 the range is 1200: 0.5 gives 1000, while 0.9 gives 1800 and is held at
    // 1200. Content shorter than the list has range 0 and stays at the top.
    const float range = std::max(0.0f, c->size().y - list->size().y);
    const float offset = std::clamp(fraction * c->size().y, 0.0f, range);
    c->setAnchoredPosition({c->anchoredPosition().x, offset});
}

Pre_Shop::FreeBoxNodes Pre_Shop::nodesOf(Kind kind) const {
    return kind == Kind::Hero ? FreeBoxNodes{heroCount, heroAd, heroGrey}
                              : FreeBoxNodes{diamondCount, diamondAd, diamondGrey};
}

void Pre_Shop::updateShow() {
    // Comes before `showCoinBoxes`, which fills only the boxes that already exist.
    buildCoinBoxes();
    showCoinBoxes();
    showFreeBox(Kind::Hero);
    showFreeBox(Kind::Diamond);
    const auto priceOf = [](const char* shopId) {
        return SignPanelRules::plainNumber(ShopCtrl::price(Config::Shop::getGroupItem("diamond", shopId)));
    };
    panel_ui::setText(txtHeroBoxPrice, priceOf("DiamondHeroBox"));
    panel_ui::setText(txtHeroBox10Price, priceOf("DiamondHeroBox10"));
}

void Pre_Shop::showFreeBox(Kind kind) {
    const FreeBoxNodes n = nodesOf(kind);
    const ShopCtrl::FreeBox box = FreeBoxRules::state(kind);
    const std::string left = std::to_string(box.left), limit = std::to_string(box.limit);
    panel_ui::setText(n.count,
                      ui::format(ui::text(box.state == State::DayLimit ? "Shop_lessNum_0" : "Shop_lessNum"),
                                 {left, limit}));
    // Exactly one of the two buttons is shown. `refreshCooldown` relies on this, reading the
    // visible offer as a sign that the box is not waiting.
    panel_ui::show(n.ad, box.state == State::Ready);
    panel_ui::show(n.grey, box.state != State::Ready);
    const panel_ui::NodeRef label = panel_ui::child(n.grey, "label");
    if (box.state == State::DayLimit) {
        panel_ui::setText(label, ui::text("Shop_btn_nextDay"));
        panel_ui::onClick(n.grey, [] { panel_ui::tip(ui::text("Shop_btn_nextDay")); });
    } else if (box.state == State::CoolingDown) {
        panel_ui::setText(label, StrHelper::sec2ms(box.coolSeconds));
        panel_ui::onClick(n.grey, [] { panel_ui::tip(ui::text("Shop_tip_AdCding")); });
    }
}

void Pre_Shop::refreshCooldown(Kind kind) {
    // A box on offer stays as it is; a waiting one counts down, and turns back into the offer when
    // its cooldown ends or a new day begins.
    if (ui::shown(nodesOf(kind).ad)) return;
    showFreeBox(kind);
}

void Pre_Shop::tick() {
    // A panel on its way out keeps its last display.
    if (isLeaving()) return;
    refreshCooldown(Kind::Hero);
    refreshCooldown(Kind::Diamond);
}

void Pre_Shop::onClickFreeBox(Kind kind) {
    panel_ui::sound("playButton");
    if (isLeaving()) return;
    if (FreeBoxRules::state(kind).state != State::Ready) {
        showFreeBox(kind);  // a stale button: nothing to take now
        return;
    }
    UsageCounter::count(usageOf(kind), UsageStep::AdClick);
    auto self = handleAs(this);
    // The reward is taken and shown even if the panel closed during the advert; only the redraw
    // needs the panel. `take` may still return nothing, for instance when the box is no longer
    // ready, and then no reward is shown.
    panel_ui::advert(kAdvertPlacement, [self, kind] {
        UsageCounter::count(usageOf(kind), UsageStep::AdComplete);
        if (auto reward = FreeBoxRules::take(kind)) RewardShowAni::showAni({*reward}, false);
        if (auto* p = self.get(); p && !p->isLeaving()) p->updateShow();
    });
}

void Pre_Shop::onClickDiamondHeroBox() {
    panel_ui::sound("playButton");
    if (isLeaving()) return;
    UsageCounter::count(ShopUsage::HeroBoxBuyClick);
    const ShopCtrl::Purchase bought = ShopCtrl::buyDiamondHeroBox();
    // The click was counted above, while success is counted only past this point, so the two
    // figures differ by the failed purchases.
    if (bought.result != ShopCtrl::Result::Done) return showShortfall(bought);
    RewardShowAni::showAni(bought.rewards, false);
    UsageCounter::count(ShopUsage::HeroBoxBuySuccess);
}

void Pre_Shop::onClickTenDrawBox() {
    panel_ui::sound("playButton");
    if (isLeaving()) return;
    const ShopCtrl::Purchase bought = ShopCtrl::buyTenDrawBox();
    if (bought.result != ShopCtrl::Result::Done) return showShortfall(bought);
    showTenDrawResults(bought.rewards);
}

// The purchase is already made when this runs, so a missing frame or content node changes only how
// the results are shown.
void Pre_Shop::showTenDrawResults(const std::vector<Config::IdNum_Double>& results) {
    Panels::open("Pre_DiamondHeroBoxGet");
    Pre_DiamondHeroBoxGet* frame = Pre_DiamondHeroBoxGet::instance.get();
    engine::Node* box = frame ? frame->content.get() : nullptr;
    if (!box) {
        // Without the frame the player still sees what the box gave.
        RewardShowAni::showAni(results, false);
        return;
    }
    // A reveal left on the same node is used again; `setResults` replaces its list and restarts
    // its timing.
    auto* reveal = box->getComponent<ShopResultReveal>();
    if (!reveal) reveal = &box->addComponent<ShopResultReveal>();
    // Result i appears at 0.3 + 0.2 * i seconds: the first at 0.3, the third at 0.7, the tenth at
    // 2.1.
    reveal->setResults(results, kResultFirst, kResultStep);
}

void Pre_Shop::buildCoinBoxes() {
    if (coinBoxesBuilt_) return;
    // Raised before the list is looked up, so the build is tried once per panel, even when it
    // stops early.
    coinBoxesBuilt_ = true;
    engine::Node* list = coinList.get();
    if (!list) return;
    const auto rows = ShopCtrl::coinBoxRows();
    auto self = handleAs(this);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        panel_ui::NodeRef view = panel_ui::instantiate(coinBoxTemplate, *list);
        auto* item = view ? view->getComponent<ComShopCoinBox>() : nullptr;
        // Stops instead of skipping: the place in `coinBoxes_` must equal the row index, because
        // `showCoinBoxes` asks for the coin by that place. A gap would give later boxes the wrong
        // amount.
        if (!item) break;
        // Centres the row on x = 0 with gaps of 20. Three boxes 200 wide stand at -220, 0 and 220;
        // two stand at -110 and 110.
        const float x =
            (static_cast<float>(i) - static_cast<float>(rows.size() - 1) / 2) * (view->size().x + 20);
        view->setAnchoredPosition({x, 0});
        panel_ui::setSprite(item->icon, ResLoad::get_instance().loadShopDiamondBoxIcon(kFirstCoinBoxIcon +
                                                                                       static_cast<int>(i)));
        panel_ui::setText(item->txtPrice, SignPanelRules::plainNumber(ShopCtrl::price(rows[i])));
        // `i` is copied, so each button keeps the index of its own row.
        panel_ui::onClick(item->btnBuy, [self, i] {
            if (auto* p = self.get()) p->onClickCoinBox(i);
        });
        coinBoxes_.push_back(item->handleAs(item));
    }
}

// The coin amounts are written on every `updateShow`, as they depend on the current level; picture
// and price are set once, when the boxes are built.
void Pre_Shop::showCoinBoxes() {
    for (std::size_t i = 0; i < coinBoxes_.size(); ++i)
        if (ComShopCoinBox* item = coinBoxes_[i].get())
            panel_ui::setText(item->txtCoin, SignPanelRules::plainNumber(ShopCtrl::coinBoxCoin(i)));
}

void Pre_Shop::onClickCoinBox(std::size_t index) {
    panel_ui::sound("playButton");
    if (isLeaving()) return;
    const ShopCtrl::Purchase bought = ShopCtrl::buyCoinBox(index);
    if (bought.result != ShopCtrl::Result::Done) return showShortfall(bought);
    // Shows the rewards the purchase returned, not the amount last written on the box.
    RewardShowAni::showAni(bought.rewards, false);
}
