#pragma once

#include <cstdint>
#include <limits>

/// Arithmetic on times read from a save. A save can hold any 64-bit number, so a difference of two
/// times saturates instead of overflowing, and a time far from the clock's now counts as absent.
namespace SavedTime {

/// How far from now a stored time may lie and still be taken at its word: a century either way.
inline constexpr std::int64_t kSaneSpanMs = std::int64_t{100} * 366 * 24 * 3600 * 1000;

/// `to - from`, clamped to the 64-bit range instead of overflowing.
constexpr std::int64_t elapsedMs(std::int64_t from, std::int64_t to) {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(to, from, &out)) return out;
    return from > to ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

/// Whether a stored time is one the game could have written: not before 1970 and within a century
/// of `now`.
constexpr bool sane(std::int64_t ms, std::int64_t now) {
    if (ms < 0) return false;
    const std::int64_t gap = elapsedMs(ms, now);
    return gap <= kSaneSpanMs && gap >= -kSaneSpanMs;
}

}  // namespace SavedTime
