#pragma once

#include <optional>
#include <string>

#include "config/ConfigTypes.h"
#include "data/UsageCounter.h"
#include "ui/BasePanel.h"

/// What the boost offers' panels share: a get button that grants through the advert service
/// and a close button that gives the offer up. Closing (or the panel going any way but the
/// grant) starts the offer's cooldown again; what a grant does is each panel's own.
///
/// Template settings besides BasePanel's: `adId` (the row of the AD table; the opener may set
/// another before it redraws), `btnGet`, `btnClose`, `txtTitle`, `txtTip`, `txtCoin`, and the
/// language keys `titleKey` and `tipKey`.
class AdOfferPanel : public BasePanel {
  public:
    int adId = 0;
    engine::WeakRef<engine::Node> btnGet, btnClose, txtTitle, txtTip, txtCoin;
    std::string titleKey, tipKey;

    void open() override;
    void close() override;
    void destory() override;
    void updateShow() override;
    /// The get button: grants at once through the advert service.
    void showAd();
    bool granted() const { return granted_; }

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void start() override;
    /// The usage row the offer counts in, if any.
    virtual std::optional<UsageRow> usageRow() const { return std::nullopt; }
    virtual void onOpened() {}
    /// Runs once, inside the advert's grant.
    virtual void grant() = 0;
    void countStep(UsageStep step) const;

  private:
    bool granted_ = false;
    bool cooldownGiven_ = false;
};

/// The four timed boosts: the grant starts the boost; its offer comes back once it has run out.
class AdBuffOfferPanel : public AdOfferPanel {
  protected:
    void grant() override;
    /// The grow-up boost also holds the coin double back for one cooldown.
    virtual bool holdsCoinDoubleBack() const { return false; }
};

class Panel_Ad_Buff_GrowupSpeed : public AdBuffOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_Buff_GrowupSpeed)
  protected:
    std::optional<UsageRow> usageRow() const override { return UsageRow::FruitSpeed; }
    bool holdsCoinDoubleBack() const override { return true; }
};

class Panel_Ad_Buff_FruitNum : public AdBuffOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_Buff_FruitNum)
  protected:
    std::optional<UsageRow> usageRow() const override { return UsageRow::FruitNum; }
};

class Panel_Ad_Buff_BoatNoCd : public AdBuffOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_Buff_BoatNoCd)
  protected:
    std::optional<UsageRow> usageRow() const override { return UsageRow::BoatNoCd; }
};

class Panel_Ad_Buff_WorkerQuick : public AdBuffOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_Buff_WorkerQuick)
  protected:
    std::optional<UsageRow> usageRow() const override { return UsageRow::WorkerSpeed; }
};

/// The drifting crate: one item drawn by weight from the row's list when the panel opens, shown
/// in the first item display; the grant gives exactly that item.
class Panel_Ad_RandBox : public AdOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_RandBox)
  public:
    engine::WeakRef<engine::Node> prop1, prop2;
    Config::IdNum_Double prop;

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    std::optional<UsageRow> usageRow() const override { return UsageRow::RiverBox; }
    void onOpened() override;
    void grant() override;
};

/// The coin offers: the level's offline coin times the row's value, written when the panel opens
/// and worked out again when granted.
class AdCoinOfferPanel : public AdOfferPanel {
  public:
    void updateShow() override;
    double coinAmount() const;

  protected:
    void grantCoin();
};

class Panel_Ad_CoinLess : public AdCoinOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_CoinLess)
  protected:
    void grant() override;
};

class Panel_Ad_CoinLot : public AdCoinOfferPanel {
    ENGINE_COMPONENT(Panel_Ad_CoinLot)
  protected:
    void grant() override;
};
