/*
 * Steps through the sprites by counting `left_` down by each frame's time, shared by looping and
 * single-round playback.
 */
#include "ui/FrameAnimations.h"

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"

void Com_AniImageLoop::read(const engine::SceneReader& r) {
    fps = r.getFloat("fps", fps);
    sprites = r.getStrings("sprites");
    aotuPlay = r.getBool("aotuPlay", aotuPlay);
}

void Com_AniImageLoop::playOnce(std::function<void()> action) {
    // The first sprite of a requested round appears after one full interval, not at once.
    left_ = fps > 0 ? 1 / fps : 0;
    index_ = 0;
    playing_ = true;
    onceComplete_ = std::move(action);
}

void Com_AniImageLoop::update(float dt) {
    if ((!aotuPlay && !playing_) || sprites.empty() || fps <= 0) return;
    const float interval = 1 / fps;
    left_ -= dt;
    // A long frame shows the frame it ends on, not every frame it skipped.
    while (left_ <= 0) {
        // Adding keeps the overshoot: at 10 fps with 0.1 s left, a 0.25 s frame advances two
        // sprites and leaves 0.05 s.
        left_ += interval;
        if (auto* img = node().getComponent<engine::Image>()) img->setSprite(sprites[index_]);
        ++index_;
        if (index_ < sprites.size()) continue;
        index_ = 0;
        if (stopsAfterRound()) {
            playing_ = false;
            // Emptied before it runs, so the action can call playOnce() with a new action without
            // losing it.
            if (auto action = std::exchange(onceComplete_, {})) action();
            return;
        }
    }
}
