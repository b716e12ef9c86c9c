#pragma once

#include <string>

#include "engine/core/Component.h"

/// The shared sprites the world shows (unlock buttons, buff icons). One in the scene.
class Pre_Res final : public engine::Component {
    ENGINE_COMPONENT(Pre_Res)
  public:
    std::string btnGrey, clock, worker, box, grayBtn, islandCoin, islandVideo, manHitNumIcon;

    static Pre_Res* instance();
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    static inline engine::WeakRef<Pre_Res> instance_;
};
