#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// One boost offer in the home screen's right-top column: its picture, the seconds it stays on
/// screen as "mm:ss" and a bar running down with them. Template settings: `icon`, `txtTime`, `bar`.
class ComAdIcon final : public engine::Component {
    ENGINE_COMPONENT(ComAdIcon)
    ENGINE_CLONEABLE(ComAdIcon)
  public:
    engine::WeakRef<engine::Node> icon, txtTime, bar;
    int adId = 0;
    float showTm = 0;
    float totalTm = 0;
    /// Pressed, or its time ran out: it is sliding away and takes no place in the column.
    bool leaving = false;
    /// Pressed: its panel gives the cooldown back, not its leaving.
    bool pressed = false;

    /// Shows the boost `adId` for `Config.AD.showTm` seconds.
    void setAd(int id);
    /// One tick of `tm` seconds off the time left, never below 0.
    void tickTm(float tm);

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void writeTime();
    bool shownCounted_ = false;
};

/// One element of the home screen's left-top column: a running boost (`adId` > 0) with its time
/// left, or a short tip (`adId` −1) that leaves after a few seconds. Template settings: `icon`,
/// `txt`.
class ComAdBuff final : public engine::Component {
    ENGINE_COMPONENT(ComAdBuff)
    ENGINE_CLONEABLE(ComAdBuff)
  public:
    static constexpr int kTip = -1;
    engine::WeakRef<engine::Node> icon, txt;
    int adId = kTip;
    float lessTm = 0;

    bool isBoost() const { return adId > 0; }
    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    bool wantsUpdate() const override { return false; }
};
