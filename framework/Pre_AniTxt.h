#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "framework/EffectPool.h"

/// A floating amount: shows a text at a local position, rises 50 units over 0.8 s and then
/// returns itself to its pool. The template's "txt" node carries the Text (any Text below the
/// root when not given).
class Pre_AniTxt : public engine::Component {
  public:
    static constexpr float kRise = 50;
    static constexpr float kDuration = 0.8f;

    void read(const engine::SceneReader& reader) override;
    /// Shows `text` at `localPosition` of the current parent and starts the rise.
    void play(const std::string& text, engine::Vec2 localPosition);
    bool playing() const { return playing_; }

  protected:
    virtual EffectPool& pool() = 0;
    bool wantsUpdate() const override { return false; }
    engine::WeakRef<engine::Node> txt_;

  private:
    void backToPool();
    bool playing_ = false;
};

/// The amount a worker puts into the island's box.
class Pre_AniTxt_WorkerPut final : public Pre_AniTxt {
    ENGINE_COMPONENT(Pre_AniTxt_WorkerPut)
    ENGINE_CLONEABLE(Pre_AniTxt_WorkerPut)
  public:
    static Pre_AniTxt_WorkerPut* show(engine::Node& parent, const std::string& text,
                                      engine::Vec2 localPosition);
    static EffectPool& sharedPool() { return pool_; }

  protected:
    EffectPool& pool() override { return pool_; }

  private:
    static inline EffectPool pool_;
};

/// The amount a boatman delivers to the boat.
class Pre_AniTxt_BoatmanPut final : public Pre_AniTxt {
    ENGINE_COMPONENT(Pre_AniTxt_BoatmanPut)
    ENGINE_CLONEABLE(Pre_AniTxt_BoatmanPut)
  public:
    static Pre_AniTxt_BoatmanPut* show(engine::Node& parent, const std::string& text,
                                       engine::Vec2 localPosition);
    static EffectPool& sharedPool() { return pool_; }

  protected:
    EffectPool& pool() override { return pool_; }

  private:
    static inline EffectPool pool_;
};

/// A hero award: the prop's icon and "+" followed by the amount. The template's "icon" node
/// carries the Image.
class Pre_AniTxt_HeroBuff final : public Pre_AniTxt {
    ENGINE_COMPONENT(Pre_AniTxt_HeroBuff)
    ENGINE_CLONEABLE(Pre_AniTxt_HeroBuff)
  public:
    static Pre_AniTxt_HeroBuff* show(engine::Node& parent, const std::string& iconSprite,
                                     const std::string& amountText, engine::Vec2 localPosition);
    static EffectPool& sharedPool() { return pool_; }

    void read(const engine::SceneReader& reader) override;
    void setIcon(const std::string& sprite);

  protected:
    EffectPool& pool() override { return pool_; }

  private:
    static inline EffectPool pool_;
    engine::WeakRef<engine::Node> icon_;
};
