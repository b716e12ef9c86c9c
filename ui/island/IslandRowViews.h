#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"

/// What one upgrade row of the island panel or of an expanded overview row shows. The panels copy
/// it onto their nodes; the rules behind the buttons are IslandUpgradeRules'.
struct IslandRowView {
    enum class Button { None, Unlock, LevelUp, Reset, Breach };

    Button button = Button::None;
    bool max = false;
    /// The grey look of the shown button.
    bool grey = false;
    /// Whether a tap on the shown button does anything (the overview's greyed stall level-up and
    /// breach buttons do not; every other greyed button still runs its check).
    bool clickable = true;
    std::vector<Config::IdNum_Double> costs;
    std::string label;
    std::string value;
    float bar = 0;
};

class IslandRowViews {
  public:
    // Island panel rows.
    static IslandRowView panelStall(int islandId);
    static IslandRowView panelFruitPrice(int islandId);
    static IslandRowView panelTreeNum(int islandId);
    static IslandRowView panelWorkerNum(int islandId);
    /// The stall picture's star for the panel: -1 before the stall is built, else the stall's star
    /// (the stall pictures are drawn for stars 0 to the top star, as the island shows them).
    static int panelStallPictureStar(int islandId);

    // Overview rows (compact forms, other value texts, the breach button).
    static IslandRowView reviewStall(int islandId);
    static IslandRowView reviewFruitPrice(int islandId);
    static IslandRowView reviewTreeNum(int islandId);
    static IslandRowView reviewWorkerNum(int islandId);

    /// The overview row's red dot: an open island with an upgrade to take now (the stall below its
    /// top, or the fruit price below its top and not at a reset point), or a locked island the
    /// player may unlock and afford now.
    static bool reviewRedDot(int islandId);

    /// A stall value (a fraction) as shown: × 100, whole number.
    static std::string stallPercentWhole(double value);
    /// × 100, at most two decimals (halves to even), with "%".
    static std::string stallPercentTwoDecimals(double value);
};
