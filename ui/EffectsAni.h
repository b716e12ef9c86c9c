#pragma once

#include <string>

#include "engine/core/Component.h"

/// The coin and diamond bursts, played at the origin of the effect layer (the component's node).
/// The burst objects are pooled: templates `coinBurst` and `diamondBurst` (a glow and pieces
/// below a "pieces" child), flown out by tweens and handed back when done.
class EffectsAni : public engine::Component {
    ENGINE_COMPONENT(EffectsAni)
  public:
    static constexpr float kBurstTime = 0.9f;
    std::string coinBurst = "templates/ui/Pre_sabig";
    std::string diamondBurst = "templates/ui/Pre_sabiz";

    static EffectsAni* instance() { return instance_.get(); }
    static void coinAni();
    static void diamondAni();
    /// Bursts that are playing now.
    int playing() const { return playing_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    void play(const std::string& path);

    static inline engine::WeakRef<EffectsAni> instance_;
    int playing_ = 0;
};
