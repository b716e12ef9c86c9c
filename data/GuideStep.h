#pragma once

/// The tutorial's progress as the user record's `guide` holds it; it only moves forward.
/// 1 to 11 are the main guide's steps, 99 ends it, 102 and 103 are the hero guide's steps and
/// 999 ends both. The ranges below are what the game branches on.
namespace GuideStep {
inline constexpr int kFirst = 1;            // a new game, or a start before the main guide ended
inline constexpr int kUnlockIsland = 2;     // the first island is opened by the guide's hand
inline constexpr int kFirstWorker = 5;      // a worker is dispatched; its speech bubbles show
inline constexpr int kFruitInBox = 6;       // the first basket is in the box
inline constexpr int kFirstBoat = 7;        // a boat sails and a boatman carries the first box
inline constexpr int kIslandPanel = 8;      // the island panel is opened ...
inline constexpr int kBuyFruitPrice = 9;    // a fruit price level is bought in it
inline constexpr int kClosePanel = 10;      // ... and closed again; the boats wait till then
inline constexpr int kMainLast = 11;        // the main guide's last dialog
inline constexpr int kMainRunningMax = 98;  // up to here a start (re)runs the main guide
inline constexpr int kMainFinished = 99;    // the main guide ended; the hero guide is next
inline constexpr int kHeroBegun = 100;      // from here the hero guide has started waiting
inline constexpr int kHeroWaitPop = 102;    // hero guide: waits for the worker button to pop up
inline constexpr int kHeroTempHero = 103;   // hero guide: the first island has a lent hero
inline constexpr int kHeroRunningMax = 998;
inline constexpr int kAllFinished = 999;

/// The main guide still runs (a start begins it again from its first row).
constexpr bool mainRunning(int guide) {
    return guide <= kMainRunningMax;
}
/// The boats wait for the guide: before its boat step, and while it shows the island panel.
constexpr bool holdsBoats(int guide) {
    return guide < kFirstBoat || (guide >= kIslandPanel && guide <= kClosePanel);
}
}  // namespace GuideStep
