#pragma once

#include <functional>

#include "ui/BasePanel.h"

/// Missing coin for an upgrade, an unlock or a boat: pay the missing coin's worth in diamonds and the
/// attempted action is carried out without its coin price; or take free diamonds through an advert,
/// or go to the shop. The panel itself never adds or takes coin.
class Pre_CoinLess : public BasePanel {
    ENGINE_COMPONENT(Pre_CoinLess)
  public:
    static constexpr int kAdId = 11;

    engine::WeakRef<engine::Node> btnClose, btnDiamond, btnAdv, txtDiamondNum, btnGoShop, txtAdvTlip;
    /// Carries out the attempted action without charging its coin; runs once, after the close
    /// animation, and only when the diamonds were paid.
    std::function<void()> callBack;
    int lessNum = 1;
    bool isBuyCoin = false;

    void lessCoinNum(double num);
    void updateShow() override;
    void onClickDiamond();
    void onClickAdv();

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;

  private:
    bool affordable() const;
};

/// Missing diamonds: free diamonds through an advert, or the shop.
class Pre_DiamondLess : public BasePanel {
    ENGINE_COMPONENT(Pre_DiamondLess)
  public:
    engine::WeakRef<engine::Node> btnClose, btnPay, btnAdv, txtDiamondNum;

    void updateShow() override;
    void onClickAdv();
    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;

  private:
    bool granted_ = false;
};

namespace shortfall_offer {
/// The free-diamond advert's amount (row 11 of the AD table, whole diamonds).
int advertDiamonds();
/// Whether the free-diamond advert may still be taken today.
bool advertUnderDailyLimit();
/// Grants the advert's diamonds and counts the grant for today.
void grantAdvertDiamonds();
/// The buttons both shortfall panels share: `close` closes `panel`, `advert` runs `onAdvert`, and
/// `shop` closes `panel` and opens the shop.
void hookButtons(const engine::WeakRef<BasePanel>& panel, const engine::WeakRef<engine::Node>& close,
                 const engine::WeakRef<engine::Node>& advert, const engine::WeakRef<engine::Node>& shop,
                 std::function<void()> onAdvert);
}  // namespace shortfall_offer
