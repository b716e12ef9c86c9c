#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "framework/AnimatorEvent.h"
#include "framework/EffectPool.h"
#include "framework/ObjectTemplates.h"

/// An effect that plays its animation once and returns itself to its pool when the animator
/// fires "complete". The animator sits on the "animator" node (the root when not given); the
/// listener is registered once, when the object first starts, and stays for its lifetime.
class Pre_AnimatedEffect : public engine::Component {
  public:
    void read(const engine::SceneReader& reader) override;
    bool playing() const { return playing_; }
    engine::Node& animatorNode() const;

  protected:
    /// The effect of a pooled (or newly made) object of the template in `field`; null, with the
    /// object dropped, when the template's root lacks the effect.
    template <class Effect>
    static Effect* takeFrom(EffectPool& pool, std::string ObjectTemplates::*field, engine::Node& parent) {
        ObjectTemplates* templates = ObjectTemplates::instance();
        std::string path = templates ? templates->*field : "templates/" + std::string(Effect::kTypeName);
        engine::Node* node = pool.take(path, parent);
        auto* effect = node ? node->getComponent<Effect>() : nullptr;
        if (node && !effect) reportMissingEffect(*node, path, Effect::kTypeName);
        return effect;
    }
    static void reportMissingEffect(engine::Node& node, const std::string& path, std::string_view type);

    virtual EffectPool& pool() = 0;
    /// Begins (or, for a reused object, restarts) the animation; `state` empty for the default.
    void beginPlay(const std::string& state = {});
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    void onComplete(const AnimatorEvent::EventData& data);

    engine::WeakRef<engine::Node> animator_;
    bool playing_ = false;
};

/// Coin reward effect. The position argument of the reward display is not applied.
class Pre_sabig : public Pre_AnimatedEffect {
    ENGINE_COMPONENT(Pre_sabig)
  public:
    static Pre_sabig* show(engine::Node& parent);
    static EffectPool& sharedPool() { return pool_; }

  protected:
    EffectPool& pool() override { return pool_; }

  private:
    static inline EffectPool pool_;
};

/// Diamond reward effect; as the coin one.
class Pre_sabiz : public Pre_AnimatedEffect {
    ENGINE_COMPONENT(Pre_sabiz)
  public:
    static Pre_sabiz* show(engine::Node& parent);
    static EffectPool& sharedPool() { return pool_; }

  protected:
    EffectPool& pool() override { return pool_; }

  private:
    static inline EffectPool pool_;
};

/// A stall star gained, at a local position of the parent.
class Pre_xingup : public Pre_AnimatedEffect {
    ENGINE_COMPONENT(Pre_xingup)
  public:
    static Pre_xingup* show(engine::Node& parent, engine::Vec2 localPosition);
    static EffectPool& sharedPool() { return pool_; }

  protected:
    EffectPool& pool() override { return pool_; }

  private:
    static inline EffectPool pool_;
};
