/*
 * Owns a scene's tweens and steps them once per frame, while callers get only weak handles.
 * Finished and killed tweens are just marked; their slots go later in compact, which waits until
 * no walk is running. Both the frame walk and the killing walk raise walking_ for that reason,
 * since callbacks fired inside them can start, kill or hand over tweens held in the same vector.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

TweenSystem& TweenSystem::of(Scene& scene) {
    if (auto* existing = scene.system<TweenSystem>()) return *existing;
    return scene.addSystem(FramePhase::Tweens, std::make_unique<TweenSystem>());
}

void TweenSystem::advance(const FrameTime& t) {
    // A callback may kill tweens and so reach compact from inside this loop; the raised count
    // makes that call return at once, so index i and the bound below stay valid.
    ++walking_;
    // Index walk over the tweens present when the frame began; callbacks may append more.
    const std::size_t count = tweens_.size();
    bool sawDone = false;  // only then is there anything to drop
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween || tween->isDone()) {
            sawDone = true;
            continue;
        }
        if (tween->paused_) continue;
        if (!tween->linkAlive()) {
            tween->killed_ = true;  // its node is gone: it dies with it, without completing
            sawDone = true;
            continue;
        }
        tween->step(tween->unscaled_ ? t.unscaledDt : t.dt);
        sawDone = sawDone || tween->isDone();
    }
    --walking_;
    // A tween killed in a slot already passed may go unnoticed here; a later frame's walk finds it
    // and drops it then.
    if (sawDone) compact();
}

void TweenSystem::compact() {
    if (walking_ > 0) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || t->isDone(); });
}

TweenHandle TweenSystem::add(std::unique_ptr<Tween> tween) {
    tween->system_ = this;
    TweenHandle handle(*tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

std::unique_ptr<Tween> TweenSystem::release(Tween& tween) {
    for (auto& slot : tweens_)
        if (slot.get() == &tween) {
            std::unique_ptr<Tween> owned = std::move(slot);  // the empty slot goes at the next compaction
            return owned;
        }
    return nullptr;
}

TweenHandle TweenSystem::fade(std::function<Color()> getter, std::function<void(const Color&)> setter,
                              float alpha, float duration) {
    auto read = [getter]() { return getter().a; };
    // Reads the colour afresh on each step, so red, green and blue changed elsewhere during the
    // fade survive and only alpha is replaced.
    auto write = [getter, setter](const float& a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return to<float>(read, write, alpha, duration);
}

TweenHandle TweenSystem::delayedCall(float seconds, std::function<void()> callback) {
    return add(std::make_unique<WaitTween>(seconds)).setEase(Ease::Linear).onComplete(std::move(callback));
}

SequenceHandle TweenSystem::sequence() {
    auto owned = std::make_unique<Sequence>();
    Sequence& seq = *owned;
    add(std::move(owned));
    return SequenceHandle(seq);
}

template <class Match>
int TweenSystem::killMatching(Match match, bool complete) {
    int killed = 0;
    ++walking_;
    // Completion callbacks may add tweens; walk only those present now.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween || tween->isDone()) continue;
        // A matching sequence counts once and its children are not searched; otherwise the search
        // goes inside it. Two linked children in an unlinked sequence give 2; if the sequence
        // itself is linked, the result is 1.
        if (match(*tween)) {
            TweenHandle(*tween).kill(complete);
            ++killed;
            continue;
        }
        if (auto* seq = dynamic_cast<Sequence*>(tween)) killed += seq->killChildren(match, complete);
    }
    --walking_;
    compact();
    return killed;
}

int TweenSystem::killTweensOf(const Node& node, bool complete) {
    return killMatching([&node](const Tween& t) { return t.isLinkedTo(node); }, complete);
}

int TweenSystem::killTweensOf(const Component& component, bool complete) {
    return killMatching([&component](const Tween& t) { return t.isLinkedTo(component); }, complete);
}

void TweenSystem::killAll(bool complete) {
    killMatching([](const Tween&) { return true; }, complete);
}

// Paused tweens and those still in their delay count too.
std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->isDone(); }));
}

}  // namespace engine
