/*
 * Declares the panel that shows one hero at a time and steps through a stored hero order. Callers
 * choose the hero with `setHeroData` before the panel draws.
 */
#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"

/// A hero's details and level-up, browsing left and right through every hero in the hero order.
class Pre_heroLevel : public BasePanel {
    ENGINE_COMPONENT(Pre_heroLevel)
  public:
    static inline engine::WeakRef<Pre_heroLevel> instance;

    int heroId = 0;
    // The order `step` walks through, a copy that is renewed only by `setHeroData` and the
    // hero-number event.
    std::vector<int> heroIds;
    engine::WeakRef<engine::Node> btnClose, full, txtName, txtLevel, buff1, buff1Icon, buff1Txt, buff2,
        buff2Icon, buff2Txt, maxMark, btnLevelUp, btnLevelUpShort, btnActive, btnActiveShort, btnLeft,
        btnRight;

    void setHeroData(int id);
    void open() override;
    void close() override;
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;
    void step(int delta);

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;

  private:
    std::vector<ScopedConnection> subs_;
};
