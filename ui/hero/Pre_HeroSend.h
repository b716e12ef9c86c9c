#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"

/// One hero of the placement list (or the hero placed here, in the top slot).
class Pre_heroSendPanelItem : public engine::Component {
    ENGINE_COMPONENT(Pre_heroSendPanelItem)
  public:
    enum class Mode { PlacedHere, OwnedFree, OwnedElsewhere, NotOwned };

    int heroId = 0;
    Mode mode = Mode::NotOwned;
    engine::WeakRef<engine::Node> head, face, lvUp, txtName, txtLevel, txtPlace, buff1, buff1Icon, buff1Txt,
        buff2, buff2Icon, buff2Txt, btnSend, btnRecall, btnSell, btnActive, activeIcon, activeNum, activeMask;

    void setData(int id, Mode rowMode, int placeId);
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    int placeId_ = 0;
};

/// The hero placement panel for one island or the wharf (place id 0): the hero placed there, the
/// hire button and every other hero in the hero order.
class Pre_HeroSend : public BasePanel {
    ENGINE_COMPONENT(Pre_HeroSend)
  public:
    static inline engine::WeakRef<Pre_HeroSend> instance;
    /// Heroes whose level-up hint the player has followed in this run.
    static inline std::vector<int> heroLevelUpTipLimit;
    static constexpr float kRowHeight = 210;

    int islandId = 0;
    std::string itemTemplate;
    engine::WeakRef<engine::Node> txtTitle, btnClose, topSlot, emptySlot, emptyTitle, topHolder, btnHire,
        content;

    void setData(int placeId) { islandId = placeId; }
    void open() override;
    void close() override;
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;

    /// Opens the level panel from a row, marking its hint as followed.
    static void openLevelFromRow(int heroId, bool hintShown);

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void start() override;

  private:
    void hire();
    std::vector<ScopedConnection> subs_;
    bool announced_ = false;
};
