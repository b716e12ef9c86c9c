#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigTypes.h"

/// The seven-entry sign-in calendar. Every calendar day on which the game runs adds one entry (a day
/// is the local date text "yyyy-MM-dd"); each entry is claimed once plainly and once more through a
/// boost; the first new day after seven entries starts a new cycle.
///
/// The device clock may be moved by the player. A day that is not later than the newest entry never
/// adds one, so setting the clock back (even to a date the calendar never saw) grants nothing, and
/// setting it forward by several days adds one entry, not one per skipped day.
class SignDataCtrl {
  public:
    static constexpr std::size_t kDayCount = 7;
    enum class Claim { Normal, Boosted };

    /// Calendar upkeep for the day `today`; saves the record locally when it changed. Returns
    /// whether it changed. A record holding more than seven entries is emptied (nothing is added
    /// that time).
    static bool refreshDays(std::string_view today);
    /// Upkeep for the clock's current day, run while the game plays: only a change of the day
    /// text since the last upkeep does anything. Returns whether the calendar changed.
    static bool checkNewDay();
    /// Forgets the day of the last upkeep (a new start, tests).
    static void resetDayCheck();

    /// The 0-based position of the entry of that day, or nullopt.
    static std::optional<std::size_t> indexOfDay(std::string_view dayStr);
    /// Entry `index` can be claimed this way: it exists, the claim is open, and a boosted claim
    /// follows the plain one.
    static bool canClaim(std::size_t index, Claim kind);
    /// The reward of entry `index`: a copy of the first pair of `Sign` row index + 1, a coin amount
    /// being the level's `coinOffline` times the configured one (half to even). Nullopt when the
    /// row or its pair is missing.
    static std::optional<Config::IdNum_Double> rewardOf(std::size_t index);
    /// Marks the claim, counts it, grants the reward (coin-scaled) and saves with upload. Returns
    /// the reward granted; nullopt (nothing changed) when the claim is not open or has no reward.
    static std::optional<Config::IdNum_Double> claim(std::size_t index, Claim kind);

    /// Some entry lacks its plain or boosted claim.
    static bool hasOpenClaim();

  private:
    static inline std::string lastCheckedDay_;
};
