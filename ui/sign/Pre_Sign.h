#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "ui/BasePanel.h"

/// One day view of the sign-in calendar: its label, its reward (no counter on the seventh day,
/// whose reward the panel shows large) and its styles. A tap on it chooses it.
///
/// Template settings: `txtDay`, `propNum` (a ComPropNum node), `styleGot`, `styleRed`, `styleNow`,
/// `styleCanGet`.
class ComSignDayItem : public engine::Component {
    ENGINE_COMPONENT(ComSignDayItem)
  public:
    engine::WeakRef<engine::Node> txtDay, propNum, styleGot, styleRed, styleNow, styleCanGet;

    void resetStyles();
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// The seven-day sign-in panel. Opening chooses today's entry; a day view's tap chooses another;
/// one of four buttons shows for the chosen day: claim, boosted claim, claimed, or not open yet.
///
/// Template settings: `btnClose`, `dayContent` (seven ComSignDayItem children in order), `btnGet`,
/// `btnGetAd`, `btnGeted`, `btnNotOpen`, `day7Icon`, `txtDay7`.
class Pre_Sign : public BasePanel {
    ENGINE_COMPONENT(Pre_Sign)
  public:
    static inline engine::WeakRef<Pre_Sign> instance;

    engine::WeakRef<engine::Node> btnClose, dayContent, btnGet, btnGetAd, btnGeted, btnNotOpen, day7Icon,
        txtDay7;
    /// A date of an entry, or the index of a view without one.
    std::string nowChooseDayStr;
    std::optional<std::size_t> chosenEntry;

    void open() override;
    void close() override;
    void updateShow() override;
    void choose(std::string day);
    void onClickGet();
    void onClickGetAd();

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    void onDestroy() override;

  private:
    std::vector<ComSignDayItem*> dayItems() const;
};
