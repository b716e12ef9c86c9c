/*
 * Fills and wires the elements of a panel: fitted texts, fill bars, cost buttons, tips and fixed
 * labels. Nodes are passed as weak references and looked up at each use, so an element that is
 * absent or destroyed is skipped. Effects outside the panel, such as tips, shortfall panels and
 * adverts, go through the callbacks in WorldHooks, which may be unset. A button's PanelOutcome is
 * turned into one of those effects by answer().
 */
#include "ui/PanelUi.h"

#include <algorithm>
#include <memory>

#include "config/Language.h"
#include "config/ResLoad.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Text.h"
#include "framework/GameServices.h"
#include "framework/StrHelper.h"
#include "ui/BasePanel.h"
#include "ui/BtnCoinDiamond.h"
#include "ui/PropWidgets.h"
#include "world/WorldHooks.h"

namespace {

/// The font size the template gave a text, kept beside it the first time the text is fitted.
class ComTextBaseSize : public engine::Component {
    ENGINE_COMPONENT(ComTextBaseSize)
  public:
    explicit ComTextBaseSize(float size) : baseSize(size) {}
    float baseSize;

  protected:
    bool wantsUpdate() const override { return false; }
};

// The smallest font size setText() goes down to, as a share of the template's size.
constexpr float kSmallestShare = 0.6f;

}  // namespace

namespace panel_ui {

void setText(const NodeRef& node, std::string_view text) {
    engine::Node* n = node.get();
    if (!n) return;
    auto* label = n->getComponent<engine::Text>();
    if (!label) return;
    auto* base = n->getComponent<ComTextBaseSize>();
    if (!base) base = &n->addComponent<ComTextBaseSize>(label->fontSize());
    // The template's size is restored before measuring; otherwise a text shrunk once would stay
    // small, and shrink further, when a shorter one follows. With size 30 and a node 100 wide, a
    // text measuring 125 gets 30 * 100 / 125 = 24, while one measuring 250 would get 12 and is
    // held at 18.
    label->setFontSize(base->baseSize);
    label->setText(std::string(text));
    const float width = n->size().x;
    const float wanted = label->preferredSize().x;
    if (width > 0 && wanted > width)
        label->setFontSize(std::max(base->baseSize * kSmallestShare, base->baseSize * width / wanted));
}

void setFill(const NodeRef& node, float amount) {
    ui::setFill(node, std::clamp(amount, 0.0f, 1.0f));
}

NodeRef child(const NodeRef& node, std::string_view path) {
    if (auto* n = node.get())
        if (auto* found = n->find(path)) return found->handle();
    return {};
}

// A price component on the button draws the cost itself; the named children are filled in only
// when the node has neither of the two.
void showCost(const NodeRef& button, const Config::IdNum_Double& cost) {
    if (engine::Node* n = button.get()) {
        if (auto* price = n->getComponent<BtnCoinDiamond>()) return price->showData({cost});
        if (auto* prop = n->getComponent<BtnProp>()) return prop->showData(cost);
    }
    const bool coin = cost.id == 1, diamond = cost.id == 2;
    // Id 1 is coin and id 2 is diamond. Other props borrow the "coin" child for their icon, so it
    // is shown for everything but diamonds, and its sprite is set again for coin in case a prop's
    // icon was there before.
    show(child(button, "coin"), !diamond);
    show(child(button, "diamond"), diamond);
    if (!coin && !diamond)
        setSprite(child(button, "coin"), ResLoad::get_instance().loadPropIcon(cost.id));
    else if (coin)
        setSprite(child(button, "coin"), "common/coin");
    setText(child(button, "num"), "x" + StrHelper::num2str_5(cost.num));
}

void showCosts(const NodeRef& button, const std::vector<Config::IdNum_Double>& costs) {
    if (engine::Node* n = button.get()) {
        if (auto* price = n->getComponent<BtnCoinDiamond>()) return price->showData(costs);
        if (auto* prop = n->getComponent<BtnProp>()) return prop->showData(costs);
    }
    // Coin is looked for first whatever the order of the list: diamonds 10 followed by coin 500
    // shows the coin 500. Entries of zero are passed over here, and an empty list ends as a coin
    // price of 0.
    for (int wanted : {1, 2})
        for (const auto& cost : costs)
            if (cost.id == wanted && cost.num > 0) return showCost(button, cost);
    showCost(button, costs.empty() ? Config::IdNum_Double{1, 0} : costs.front());
}

void tip(const std::string& text) {
    if (text.empty()) return;
    if (auto& show = WorldHooks::instance().showTips) show(text, 2);
}

// Done, Refused and FragmentsLess fall through to the default and show nothing, so a caller that
// wants a reaction to them handles the outcome itself.
void answer(const PanelOutcome& outcome, std::function<void()> afterCovered) {
    auto& hooks = WorldHooks::instance();
    switch (outcome.kind) {
        case PanelOutcome::Kind::Tip:
            tip(outcome.tip);
            break;
        case PanelOutcome::Kind::DiamondLess:
            if (hooks.openDiamondLess)
                hooks.openDiamondLess();
            else
                tip(Config::Language::data().tips_diamondLess);
            break;
        case PanelOutcome::Kind::CoinLess:
            if (!hooks.openCoinLess) {
                tip(Config::Language::data().tips_coinLess);
                break;
            }
            hooks.openCoinLess(outcome.missingCoin,
                               [complete = outcome.complete, after = std::move(afterCovered)] {
                                   // A false answer from `complete` means that nothing was
                                   // applied, so the follow-up is skipped as well.
                                   if (complete && complete() && after) after();
                               });
            break;
        default:
            break;
    }
}

void advert(const std::string& placement, std::function<void()> onComplete) {
    auto& show = WorldHooks::instance().showRewardedAd;
    // Without an advert service installed the boost is granted at once (the desktop build's
    // local provider does the same after its short load).
    auto once = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto runOnce = [once] {
        // The action is taken out of the shared holder before it runs, so a second report, even
        // one made from inside the action, finds nothing to run.
        if (auto action = std::exchange(*once, nullptr)) action();
    };
    if (show)
        show(placement, runOnce);
    else
        runOnce();
}

void showAgain(BasePanel& panel) {
    // A panel on its way out must not be subscribed and shown again.
    if (panel.isLeaving()) return;
    panel.node().setActive(true);
    panel.addEvent();
    panel.updateShow();
}

NodeRef instantiate(std::string_view path, engine::Node& parent) {
    if (!GameServices::installed()) return {};
    engine::Node* made = GameServices::get().instantiate(std::string(path), parent);
    return made ? made->handle() : NodeRef{};
}

}  // namespace panel_ui

void ComLangText::read(const engine::SceneReader& r) {
    key = r.getString("key");
}

void ComLangText::awake() {
    // The text is set once by hand, because the event brings later language changes only. The
    // scoped connection ends with the component.
    refresh();
    languageChanged_ = Events::Changed_language.connect(this, &ComLangText::refresh);
}

void ComLangText::refresh() {
    // Without a key the text from the template stays.
    if (!key.empty()) panel_ui::setText(node().handle(), Config::Language::Get(key));
}
