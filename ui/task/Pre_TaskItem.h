#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// One row of the task panel: the task's text and progress, its rewards, and a claim or a go button.
class Pre_TaskItem : public engine::Component {
    ENGINE_COMPONENT(Pre_TaskItem)
  public:
    engine::WeakRef<engine::Node> txtDesc, txtPro, prop1, prop2, btnGet, btnGo, getAward, unreceived;
    int taskId = 0;

    void setTask(int id);
    void onClickGet();
    void onClickGo();

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }
};
