#pragma once

/// Values of the user record's `guide` that the tutorial branches on.
namespace guide_step {
inline constexpr int kFirst = 1;
inline constexpr int kUnlockIsland = 2;
inline constexpr int kDispatchWorker = 5;
inline constexpr int kWaitBoat = 7;
inline constexpr int kOpenIslandPanel = 8;
inline constexpr int kBuyFruitPrice = 9;
inline constexpr int kCloseIslandPanel = 10;
inline constexpr int kLastMain = 11;
inline constexpr int kMainRunningUpTo = 98;
inline constexpr int kMainDone = 99;
inline constexpr int kHeroWaitPop = 102;
inline constexpr int kHeroTempHero = 103;
inline constexpr int kHeroRunningUpTo = 998;
inline constexpr int kAllDone = 999;
}  // namespace guide_step
