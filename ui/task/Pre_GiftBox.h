#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// One activity threshold on the task panel's bar: opened, ready (with its light) or closed
/// (a tap shows what it holds).
class Pre_GiftBox : public engine::Component {
    ENGINE_COMPONENT(Pre_GiftBox)
  public:
    engine::WeakRef<engine::Node> styleEmpty, styleFull, styleClosed, light, txtNum, tip, items, btn;
    int taskId = 0;

    void setTask(int id);
    void onClick();
    void showTip(bool shown);

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool responding_ = false;
};
