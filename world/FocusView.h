#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

/// Pans and zooms the world view onto an island (or the wharf, id 0) and back, and scrolls the
/// world to an island. One in the scene, on the world scroll view.
class FocusView final : public engine::Component {
    ENGINE_COMPONENT(FocusView)
  public:
    static constexpr float focusTm = 0.5f;

    std::array<engine::Vec3, 7> islandPosList{};
    std::array<engine::Vec3, 7> islandPosList_cancle{};
    engine::Vec3 focusStartPos;
    /// The element panned and zoomed; the scrolled world inside it.
    engine::WeakRef<engine::Node> content, world;

    void focusIsland(int islandId);
    void focusWharf() { focusIsland(0); }
    void cancelFoucs();
    void scrollToIsland(int islandId);

    /// Id of the focused island (0 = the wharf), -1 when nothing is focused.
    static int islandIdx();
    static FocusView* instance();

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    void apply(engine::Vec3 v);
    engine::Vec3 current() const;

    int islandIdx_ = -1;
    static inline engine::WeakRef<FocusView> instance_;
};
