#pragma once

#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"

/// Dismissing a hero for the reward of its level, or twice that after an advert.
class Pre_heroSell : public BasePanel {
    ENGINE_COMPONENT(Pre_heroSell)
  public:
    static inline engine::WeakRef<Pre_heroSell> instance;

    int heroId = 0;
    engine::WeakRef<engine::Node> txtTitle, btnClose, rewardIcon, rewardNum, btnSell, btnSellDouble;

    void open() override;
    void close() override;
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;

  private:
    ScopedConnection heroNumChanged_;
};
