#pragma once

#include <vector>

#include "config/ConfigTypes.h"
#include "ui/BasePanel.h"
#include "ui/level/LevelRules.h"

/// The level-up offer of the home screen: the level change and the next level's rewards, taken
/// once or doubled through a rewarded advert. Closing it without a claim changes nothing.
class Pre_UserLevelUp : public BasePanel {
    ENGINE_COMPONENT(Pre_UserLevelUp)
  public:
    engine::WeakRef<engine::Node> txtLevelChange, prop1, prop2, btn_getNormal, btn_getAd, btnClose;
    std::vector<Config::IdNum_Double> rewards;

    void open() override;
    void updateShow() override;
    void onClickNormal();
    void onClickAd();
    bool claimed() const { return claimed_; }

    /// Shows what a claim granted: icon tips, a hero in the congratulation panel.
    static void showRewards(const std::vector<level_rules::ShownReward>& shown);

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;

  private:
    bool claimed_ = false;
};
