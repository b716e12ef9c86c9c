#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// An on/off toggle: shows its "on" or its "off" element; a click flips it, tells the registered
/// action the new state and plays the button sound. Template settings: `on`, `off`.
class ComChoose : public engine::Component {
    ENGINE_COMPONENT(ComChoose)
  public:
    engine::WeakRef<engine::Node> on, off;

    void setIsChoose(bool chosen);
    bool isChoose() const;
    void onChooseChange(std::function<void(bool)> action) { action_ = std::move(action); }
    void onClick();

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    void onDestroy() override { action_ = {}; }
    bool wantsUpdate() const override { return false; }

  private:
    std::function<void(bool)> action_;
};
