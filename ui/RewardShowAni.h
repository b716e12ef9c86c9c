#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/ConfigTypes.h"

/// Presents granted rewards: a congratulation panel for a hero or a fragment, otherwise an icon
/// tip per reward, with the coin or diamond burst for the first coin or diamond entry of a call.
class RewardShowAni {
  public:
    /// What the congratulation panel shows: `boxImage` empty hides the box picture; `heroIcon` 0
    /// leaves the hero slot empty.
    struct Congratulation {
        std::string text;
        std::string boxImage;
        float boxScale = 1;
        int heroIcon = 0;
    };
    /// Opens the congratulation panel (the level-up panels' code installs it); absent: a tip.
    static inline std::function<void(const Congratulation&)> openCongratulation;

    static void showAni(const std::vector<Config::IdNum_Double>& rewards, bool isCoinScale);
    static void showAni(const std::vector<Config::IdNum_Double>& rewards, bool isShowTitle, bool isCoinScale);
    static void showSkinAni(int skinId, const std::string& skinName);

    /// The panel content for a hero or fragment reward; none for other props.
    static bool congratulationFor(const Config::IdNum_Double& reward, bool twoFlagForm, Congratulation& out);

  private:
    static void show(const std::vector<Config::IdNum_Double>& rewards, bool twoFlagForm, bool isShowTitle,
                     bool isCoinScale);
    static void congratulate(const Congratulation& content);
};
