#pragma once

#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// Which entry of a prop list a prop widget shows: coin if the list holds coin, else diamonds,
/// else the first entry. None for an empty list.
const Config::IdNum_Double* shownPropOf(const std::vector<Config::IdNum_Double>& list);

/// An icon and "x" + amount on a button. Template settings: `icon`, `txt`.
class BtnProp : public engine::Component {
    ENGINE_COMPONENT(BtnProp)
  public:
    engine::WeakRef<engine::Node> icon, txt;

    void showData(const std::vector<Config::IdNum_Double>& list);
    void showData(const Config::IdNum_Double& item);
    /// Off greys the button's own picture; on restores it.
    void setEnable(bool enabled);

    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// An icon and "x" + amount, coin optionally scaled by the level's offline rate; the width follows
/// the number. Template settings: `icon`, `txt`.
class ComPropNum : public engine::Component {
    ENGINE_COMPONENT(ComPropNum)
  public:
    engine::WeakRef<engine::Node> icon, txt;

    void showData(const std::vector<Config::IdNum_Double>& list, bool isCoinScale);
    void showData(const Config::IdNum_Double& item, bool isCoinScale);
    double shownAmount() const { return shown_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    double shown_ = 0;
};

/// One reward of a list: the prop's icon and "x" + amount. Template settings: `icon`, `txt`.
class ComRewardItem : public engine::Component {
    ENGINE_COMPONENT(ComRewardItem)
  public:
    engine::WeakRef<engine::Node> icon, txt;
    void setData(const Config::IdNum_Double& item);
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};
