#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "framework/Event.h"

/// The world height table: the height of the scrolled world content for each number of opened
/// islands (0 up to the scene's island count). Keeps the world's height in step with the
/// island list.
class SceneSetting : public engine::Component {
    ENGINE_COMPONENT(SceneSetting)
  public:
    static SceneSetting* instance() { return instance_.get(); }

    /// How many islands are open; the data layer installs it (the framework cannot read records).
    static void setOpenedIslandCount(std::function<int()> count) { openedIslandCount_ = std::move(count); }

    void read(const engine::SceneReader& reader) override;

    /// Sets the world content's height for the current number of opened islands, keeping its
    /// width. A count past the table uses the last entry (and logs); an empty table does nothing.
    void applyWorldHeight();
    /// The height for `openedIslands`, clamped to the table; 0 when the table is empty.
    float heightFor(int openedIslands) const;

    std::vector<int> unlockIslandNum2SceneHeight;

  protected:
    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    void onIslandListChanged() { applyWorldHeight(); }

    ScopedConnection islandListChanged_;

    static inline engine::WeakRef<SceneSetting> instance_;
    static inline std::function<int()> openedIslandCount_;
};
