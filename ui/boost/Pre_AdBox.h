#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "framework/Event.h"

/// The drifting crate of the random-box offer, floating in the world while its icon is shown.
/// Its open button does what the icon does; it goes when the icon leaves (`AdBoxDispose`).
/// Template settings: `btnOpen`.
class Pre_AdBox : public engine::Component {
    ENGINE_COMPONENT(Pre_AdBox)
  public:
    static constexpr int kAdId = 6;
    /// A crate is placed at the first placeholder of the world's box layer that lies this far
    /// above the bottom of the screen.
    static constexpr float kAboveScreenBottom = 300;
    engine::WeakRef<engine::Node> btnOpen;

    /// Moves the crate to the first placeholder of `layer` above the bottom of the screen; false
    /// (and the crate hidden) when none lies there.
    bool show(engine::Node& layer);

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    ScopedConnection dispose_;
};
