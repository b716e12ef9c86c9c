#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The rounding rules of paying and granting. Amounts arrive as doubles (configuration pairs times a
// scale); what the records hold is whole coin, whole diamonds, whole fragments.
namespace Amounts {

/// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the
/// floating-point rounding mode is.
inline double roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

/// A whole count from a double, fraction dropped towards zero and kept inside 32 bits.
inline std::int32_t truncToInt(double x) {
    if (std::isnan(x)) return 0;
    const double t = std::trunc(x);
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

/// Coin paid for `amount` at `scale`: rounded down.
inline double coinPaid(double amount, double scale) {
    return std::floor(amount * scale);
}

/// Coin granted for `amount` at `scale`, times the level rate for coin-scaled grants: half to even.
inline double coinGranted(double amount, double scale, double levelRate) {
    return roundHalfEven(amount * scale * levelRate);
}

/// Diamonds, fragments and activity points, paid or granted: fraction dropped.
inline std::int32_t wholeCount(double amount, double scale) {
    return truncToInt(amount * scale);
}

/// a + b within 32 bits.
inline std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace Amounts
