#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"

/// One boat skin: picture, name, buffs, and buy, get-way, use or the in-use mark.
class Pre_boatSkinItem : public engine::Component {
    ENGINE_COMPONENT(Pre_boatSkinItem)
  public:
    int skinId = 0;
    engine::WeakRef<engine::Node> bgUsed, icon, txtName, txtBuff1, txtBuff2, btnBuy, btnGetWay, btnUse, inUse;

    void showData(int id);
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }
};

/// The boat skins: bought with coin or diamonds here, or pointing to where they are won.
class Pre_BoatSkin : public BasePanel {
    ENGINE_COMPONENT(Pre_BoatSkin)
  public:
    static inline engine::WeakRef<Pre_BoatSkin> instance;
    static constexpr float kRowHeight = 230;

    std::string itemTemplate;
    engine::WeakRef<engine::Node> txtTitle, btnClose, content;

    void open() override;
    void close() override;
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;
    void destory() override;

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;

  private:
    std::vector<int> order_;
    std::vector<engine::WeakRef<Pre_boatSkinItem>> rows_;
    std::vector<ScopedConnection> subs_;
    int skinAtOpening_ = 0;
};
