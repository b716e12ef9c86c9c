#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// A banner that slides in from the right, waits and slides out to the left, then is gone.
/// Template settings: `txtTitle`, `txtTip`.
class YangBanner : public engine::Component {
  public:
    static constexpr float kSlideX = 1000;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kStay = 1.5f;

    engine::WeakRef<engine::Node> txtTitle, txtTip;

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }
    virtual const char* titleKey() const = 0;
    /// Run when the slide-out begins.
    virtual void onSlideOut() {}
};

/// The opening banner of a run; its gift box flies to the screen's gift box as it leaves.
/// Template settings: also `giftBox`.
class Panel_DifficultyBox : public YangBanner {
    ENGINE_COMPONENT(Panel_DifficultyBox)
  public:
    engine::WeakRef<engine::Node> giftBox;
    void read(const engine::SceneReader& reader) override;

  protected:
    const char* titleKey() const override { return "Sheep_teach"; }
    void onSlideOut() override;
};

/// The banner between the warm-up and the real formation.
class Panel_Difficulty : public YangBanner {
    ENGINE_COMPONENT(Panel_Difficulty)
  protected:
    const char* titleKey() const override { return "Sheep_HardUp"; }
};
