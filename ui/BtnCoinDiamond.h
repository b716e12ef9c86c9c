#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// A cost button: a coin icon, a diamond icon and "x" + the amount. Shows coin when the cost
/// holds coin, else diamonds; the number is the price a tap pays (rounded as the payment is). Template
/// settings: `coinIcon`, `diamondIcon`, `txt`; `maxTextWidth` shrinks the font of a long number so it stays
/// inside the button (0: the button's width less its icon).
class BtnCoinDiamond : public engine::Component {
    ENGINE_COMPONENT(BtnCoinDiamond)
  public:
    engine::WeakRef<engine::Node> coinIcon, diamondIcon, txt;
    float maxTextWidth = 0;

    void showData(const std::vector<Config::IdNum_Double>& costs, double showScale = 1);
    /// The island unlock form: the coin form whenever the coin amount is not negative.
    void showIslandData(const std::vector<Config::IdNum_Double>& costs, double showScale = 1);

    /// The number the button shows for `costs` ("x1.2K"), empty when it would show nothing.
    static std::string priceText(const std::vector<Config::IdNum_Double>& costs, double scale,
                                 bool coinWhenZero);

    /// What the button shows now: 1 coin, 2 diamonds, 0 nothing yet.
    int shownProp() const { return shownProp_; }
    double shownAmount() const { return shownAmount_; }

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    struct Price {
        int prop = 0;  // 0: nothing to show
        double amount = 0;
    };
    static Price priceOf(const std::vector<Config::IdNum_Double>& costs, double scale, bool coinWhenZero);
    void show(const std::vector<Config::IdNum_Double>& costs, double scale, bool coinWhenZero);
    void showAmount(int prop, double amount);

    int shownProp_ = 0;
    double shownAmount_ = 0;
    float baseFontSize_ = 0;
};

/// Keeps a label's text inside `maxWidth` by shrinking its font (never below 60 % of `baseSize`).
void fitTextInto(engine::Node& label, float maxWidth, float baseSize);
