/*
 * Turns a cost list into one price, coin or diamonds, and draws it as an icon plus a number.
 * showData() and showIslandData() differ only in the flag that decides whether a coin amount of 0
 * still counts as coin. Both go through show() to priceOf(), which picks and rounds, and then to
 * showAmount(), which records the result and fits the label. priceText() uses the same priceOf(),
 * so its text agrees with a button given the same arguments.
 */
#include "ui/BtnCoinDiamond.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/Amounts.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Text.h"
#include "framework/StrHelper.h"
#include "ui/RewardAmounts.h"
#include "ui/UiView.h"

namespace {

// Adds up repeated entries: coin rows of 100 and 50 give 150. A list without `prop`, or an empty
// one, gives 0.
double amountOf(const std::vector<Config::IdNum_Double>& costs, int prop) {
    double sum = 0;
    for (const auto& c : costs)
        if (c.id == prop) sum += c.num;
    return sum;
}

}  // namespace

void fitTextInto(engine::Node& label, float maxWidth, float baseSize) {
    auto* t = label.getComponent<engine::Text>();
    if (!t) t = label.getComponentInChildren<engine::Text>();
    if (!t || maxWidth <= 0 || baseSize <= 0) return;
    // Back to the base size before measuring, or a label shrunk for an earlier long number would
    // be measured small and never grow again.
    t->setFontSize(baseSize);
    const float width = t->preferredSize().x;
    if (width <= maxWidth) return;
    // Base 30 and room 150: a width of 200 gives 22.5; a width of 400 would give 11.25, so the
    // floor of 18 wins.
    t->setFontSize(std::max(baseSize * 0.6f, baseSize * maxWidth / width));
}

void BtnCoinDiamond::read(const engine::SceneReader& r) {
    r.nodeRef("coinIcon", coinIcon);
    r.nodeRef("diamondIcon", diamondIcon);
    r.nodeRef("txt", txt);
    maxTextWidth = r.getFloat("maxTextWidth", maxTextWidth);
}

void BtnCoinDiamond::describe(nlohmann::json& out) const {
    out["prop"] = shownProp_;
    out["amount"] = shownAmount_;
}

void BtnCoinDiamond::showData(const std::vector<Config::IdNum_Double>& costs, double showScale) {
    show(costs, showScale, false);
}

void BtnCoinDiamond::showIslandData(const std::vector<Config::IdNum_Double>& costs, double showScale) {
    show(costs, showScale, true);
}

BtnCoinDiamond::Price BtnCoinDiamond::priceOf(const std::vector<Config::IdNum_Double>& costs, double scale,
                                              bool coinWhenZero) {
    // Rounded as the payment rounds (coin down, diamonds without their fraction), so the number
    // shown is exactly what a tap takes.
    const double coin = Amounts::coinPaid(amountOf(costs, RewardAmounts::kCoin), scale);
    // Truncated before the test below, so 5 diamonds at scale 0.5 become 2, and 1 at 0.5 becomes 0
    // and counts as no price.
    const double diamond = Amounts::truncToInt(amountOf(costs, RewardAmounts::kDiamond) * scale);
    // Coin is tested first, so diamonds are considered only when the coin test fails.
    if (coinWhenZero ? coin >= 0 : coin > 0) return {RewardAmounts::kCoin, coin};
    if (diamond > 0) return {RewardAmounts::kDiamond, diamond};
    return {};
}

std::string BtnCoinDiamond::priceText(const std::vector<Config::IdNum_Double>& costs, double scale,
                                      bool coinWhenZero) {
    const Price p = priceOf(costs, scale, coinWhenZero);
    return p.prop ? "x" + StrHelper::num2str_5(p.amount) : std::string();
}

void BtnCoinDiamond::show(const std::vector<Config::IdNum_Double>& costs, double scale, bool coinWhenZero) {
    const Price p = priceOf(costs, scale, coinWhenZero);
    // With no price the icons, text and recorded values stay as they were.
    if (p.prop) showAmount(p.prop, p.amount);
}

void BtnCoinDiamond::showAmount(int prop, double amount) {
    shownProp_ = prop;
    shownAmount_ = amount;
    ui::show(coinIcon, prop == RewardAmounts::kCoin);
    ui::show(diamondIcon, prop == RewardAmounts::kDiamond);
    ui::setText(txt, "x" + StrHelper::num2str_5(amount));
    engine::Node* label = txt.get();
    if (!label) return;
    auto* t = label->getComponent<engine::Text>();
    if (!t) return;
    // Taken once, before the first fit changes the font; reading it on later calls would make the
    // shrinking add up.
    if (baseFontSize_ <= 0) baseFontSize_ = t->fontSize();
    float room = maxTextWidth;
    if (room <= 0) {
        const engine::Node* icon = prop == RewardAmounts::kCoin ? coinIcon.get() : diamondIcon.get();
        // Button width 200 and icon width 40 leave 144. A result of 0 or less makes fitTextInto()
        // return without touching the font.
        room = node().size().x - (icon ? icon->size().x : 0) - 16;
    }
    fitTextInto(*label, room, baseFontSize_);
}
