#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// A frame animation of the node's picture: `sprites` shown in turn at `fps`. With `aotuPlay` it
/// loops from the start; otherwise `playOnce(action)` plays the frames once and then runs action.
class Com_AniImageLoop : public engine::Component {
    ENGINE_COMPONENT(Com_AniImageLoop)
  public:
    float fps = 30;
    std::vector<std::string> sprites;
    bool aotuPlay = true;

    void playOnce(std::function<void()> action = {});
    bool playing() const { return playing_; }
    std::size_t index() const { return index_; }

    void read(const engine::SceneReader& r) override;

  protected:
    void update(float dt) override;
    /// Whether a full round stops the animation (never for the always-looping kind).
    virtual bool stopsAfterRound() const { return !aotuPlay; }

  private:
    float left_ = 0;
    std::size_t index_ = 0;
    bool playing_ = false;
    std::function<void()> onceComplete_;
};

/// The same for a figure in the world: always looping.
class Com_AniSpriteLoop : public Com_AniImageLoop {
    ENGINE_COMPONENT(Com_AniSpriteLoop)
  protected:
    bool stopsAfterRound() const override { return false; }
};
