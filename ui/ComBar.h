#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// A progress bar whose fill's right edge sits at the widget's width x progress (clamped 0..1,
/// never below `minProgress`). Template settings: `fill` (a node anchored at the bar's left,
/// pivot x 0), `minProgress` (0).
class ComBar : public engine::Component {
    ENGINE_COMPONENT(ComBar)
  public:
    engine::WeakRef<engine::Node> fill;
    float minProgress = 0;

    float progress() const { return progress_; }
    void setProgress(float value);
    /// The fill's width for the current progress.
    float shownWidth() const;

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override { setProgress(progress_); }
    bool wantsUpdate() const override { return false; }

  private:
    float progress_ = 0;
};
