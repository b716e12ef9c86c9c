#pragma once

struct AdBuffData;

/// The timed boosts of `AdBuffData` by their row of the AD table: 1 coin double, 2 grow-up speed,
/// 3 fruit number, 4 boats without cooldown, 5 worker speed. A boost runs while its seconds are
/// above 0; the world's production reads them.
namespace AdBuffs {

constexpr int kCoinDouble = 1;
constexpr int kGrowUp = 2;
constexpr int kFruitNum = 3;
constexpr int kBoatNoCd = 4;
constexpr int kWorkerSpeed = 5;

/// The seconds-left field of a row; null for rows without a timed boost.
float* field(AdBuffData& buffs, int adId);
float secondsLeft(const AdBuffData& buffs, int adId);
bool running(const AdBuffData& buffs, int adId);
/// Starts (or restarts) the row's boost at `Config.AD.value` seconds; false for other rows.
bool start(AdBuffData& buffs, int adId);
/// The four world boosts (rows 2 to 5) count down by `seconds`, never below 0. The coin double
/// is ticked by its own button's code, which acts when it ends.
void tickWorldBuffs(AdBuffData& buffs, float seconds);

}  // namespace AdBuffs
