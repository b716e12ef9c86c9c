#pragma once

#include <functional>
#include <map>
#include <vector>

/// The offers of the home screen's boosts (rows 1 to 8 of the AD table) and where each stands:
/// cooling down (seconds of play left, 0 or more), offered (on screen) or in use (its panel open
/// or its grant running). Cooldowns run only on the boost tick, so they count seconds of play and
/// no move of the device's clock shortens or lengthens them.
class AdOfferCycle {
  public:
    static constexpr float kOffered = -1;
    static constexpr float kInUse = -9;
    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 8;

    /// What opens an offer besides its cooldown: the player's level and the seconds of play since
    /// the tutorial ended.
    struct Gate {
        int level = 1;
        float playTm = 0;
        float guideEndTm = 0;
    };
    /// Today's grants of a row.
    using DayCount = std::function<int(int adId)>;

    AdOfferCycle();

    /// One tick of `tickTm` seconds for every row in order; returns the rows whose offer appears
    /// now (each is marked offered). A row under its gates keeps its cooldown; a row whose day is
    /// used up waits at 0 and is asked again next tick.
    std::vector<int> tick(float tickTm, const Gate& gate, const DayCount& dayCount);

    /// Starts the row's cooldown of `Config.AD.cd` seconds (unknown rows: nothing).
    void resetCd(int adId);
    void setOffered(int adId) { set(adId, kOffered); }
    void setInUse(int adId) { set(adId, kInUse); }
    /// The row's entry; 0 for a row the cycle does not hold.
    float entry(int adId) const;
    bool offered(int adId) const { return entry(adId) == kOffered; }
    bool inUse(int adId) const { return entry(adId) == kInUse; }
    const std::vector<int>& ids() const { return ids_; }

  private:
    void set(int adId, float value);
    std::vector<int> ids_;
    std::map<int, float> cd_;
};
