#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Node.h"
#include "ui/BasePanel.h"
#include "ui/shop/FreeBoxRules.h"

/// One coin box of the shop: its picture, the coin it gives at the current level and its price.
/// Template settings: `icon`, `txtCoin`, `btnBuy`, `txtPrice`.
class ComShopCoinBox : public engine::Component {
    ENGINE_COMPONENT(ComShopCoinBox)
  public:
    engine::WeakRef<engine::Node> icon, txtCoin, btnBuy, txtPrice;
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// The shop: the free hero and diamond boxes (through a boost, under a daily limit and a
/// cooldown), the hero box and the ten-draw hero box for diamonds, and the coin boxes. A get-way
/// button may open it scrolled to a fraction of its content.
///
/// Template settings: `btnClose`, `scroll` (the ScrollRect), `content`, `coinList`, `coinBoxTemplate`,
/// per free box `heroCount`/`heroAd`/`heroGrey` and `diamondCount`/`diamondAd`/`diamondGrey`,
/// `btnHeroBox`, `txtHeroBoxPrice`, `btnHeroBox10`, `txtHeroBox10Price`.
class Pre_Shop : public BasePanel {
    ENGINE_COMPONENT(Pre_Shop)
  public:
    static inline engine::WeakRef<Pre_Shop> instance;
    /// Fraction of the content height to scroll to when the shop opens; reset when it closes.
    static inline float scrollValue = 0;
    static constexpr float kTickTm = 1;
    static constexpr float kTipSeconds = 2;
    /// Ten-draw results appear one by one: the first after this, the others `kResultStep` apart.
    static constexpr float kResultFirst = 0.3f;
    static constexpr float kResultStep = 0.2f;

    engine::WeakRef<engine::Node> btnClose, scroll, content, coinList;
    engine::WeakRef<engine::Node> heroCount, heroAd, heroGrey, diamondCount, diamondAd, diamondGrey;
    engine::WeakRef<engine::Node> btnHeroBox, txtHeroBoxPrice, btnHeroBox10, txtHeroBox10Price;
    std::string coinBoxTemplate = "templates/ui/Pre_ShopCoinBox";

    void open() override;
    void close() override;
    void updateShow() override;
    /// Moves the content to `fraction` of its height (within the scroll range).
    void scrollTo(float fraction);
    /// The cooldown displays, every `kTickTm` seconds.
    void tick();

    void onClickFreeBox(FreeBoxRules::Kind kind);
    void onClickDiamondHeroBox();
    void onClickTenDrawBox();
    void onClickCoinBox(std::size_t index);

    std::size_t coinBoxCount() const { return coinBoxes_.size(); }

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override { return true; }
    void onDestroy() override;

  private:
    struct FreeBoxNodes {
        engine::WeakRef<engine::Node> count, ad, grey;
    };
    FreeBoxNodes nodesOf(FreeBoxRules::Kind kind) const;
    void showFreeBox(FreeBoxRules::Kind kind);
    void refreshCooldown(FreeBoxRules::Kind kind);
    void buildCoinBoxes();
    void showCoinBoxes();
    void showTenDrawResults(const std::vector<Config::IdNum_Double>& results);

    std::vector<engine::WeakRef<ComShopCoinBox>> coinBoxes_;
    bool coinBoxesBuilt_ = false;
    bool tickAdded_ = false;
    /// A scroll asked for while the panel still scales open, applied again once it stands.
    float pendingScroll_ = -1;
};
