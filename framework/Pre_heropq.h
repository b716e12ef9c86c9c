#pragma once

#include <map>
#include <string>

#include "framework/Pre_AnimatedEffect.h"

/// A hero buff pop-up over an island or the wharf. Objects are pooled separately per animation
/// name. What it shows follows the buff row's type:
///   "fruitNum", "manHitNum", "fruitPrice", "manSpeed"  picture with the up arrow
///   "fruitGrowupSpeed"                                  picture with the down arrow
///   "intervalAward"                                     picture, corner mark and number text
///   "sellRatePriceScale"                                corner mark and number text, picture kept
///   anything else                                       the pop-up as it is
/// Template nodes: "icon" (Image), "arrowUp", "arrowDown", "corner", "num" (Text).
class Pre_heropq : public Pre_AnimatedEffect {
    ENGINE_COMPONENT(Pre_heropq)
  public:
    static Pre_heropq* show(engine::Node& parent, engine::Vec2 localPosition, const std::string& animName,
                            const std::string& buffType, const std::string& sprite,
                            const std::string& numText);
    static EffectPool& poolFor(const std::string& animName) { return pools_[animName]; }
    static void resetPools() { pools_.clear(); }

    void read(const engine::SceneReader& reader) override;
    void display(const std::string& buffType, const std::string& sprite, const std::string& numText);

  protected:
    EffectPool& pool() override { return pools_[animName_]; }

  private:
    static inline std::map<std::string, EffectPool> pools_;
    std::string animName_;
    engine::WeakRef<engine::Node> icon_, arrowUp_, arrowDown_, corner_, num_;
};
