#include "framework/StrHelper.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// 1000^n for n = 0..24 as correctly rounded literals (repeated multiplication drifts past 1e22).
constexpr std::array<double, 25> kThousandPowers = {1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24,
                                                    1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51,
                                                    1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72};
constexpr std::array<double, 25> kTenthDivisors = {  // 1000^n / 10
    1e-1, 1e2,  1e5,  1e8,  1e11, 1e14, 1e17, 1e20, 1e23, 1e26, 1e29, 1e32, 1e35,
    1e38, 1e41, 1e44, 1e47, 1e50, 1e53, 1e56, 1e59, 1e62, 1e65, 1e68, 1e71};
constexpr int kMaxUnitPower = static_cast<int>(StrHelper::units.size());  // 1000^22 is "AP"
// 1000^k is a double exactly up to 1e21; 1e24 and beyond are the nearest doubles only.
constexpr int kFirstInexactPower = 8;

std::string& separatorSlot() {
    static std::string separator = ",";
    return separator;
}

// Largest k, up to `cap`, with 1000^k <= value.
int thousandExponent(double value, int cap) {
    int k = 0;
    while (k < cap && value >= kThousandPowers[k + 1]) ++k;
    return k;
}

std::string twoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string StrHelper::num2str_5(double value) {
    if (!(value >= 1)) return "0";  // NaN too
    if (value < 1000) return std::to_string(static_cast<std::int64_t>(std::round(value)));
    int k = thousandExponent(value, kMaxUnitPower);
    // Divide by 1000^k / 10 so that halves land exactly where they should (1250 → 12.5 → 13).
    double tenths = std::round(value / kTenthDivisors[k]);
    std::string number;
    if (tenths < 1e15) {
        auto whole = static_cast<std::int64_t>(tenths);
        number = std::to_string(whole / 10) + "." + std::to_string(whole % 10);
    } else {
        // Only beyond the unit table: show the quotient as it is.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10);
        number = buffer;
    }
    return number + std::string(units[k - 1]);
}

std::string StrHelper::num2str_7(double value) {
    if (!(value >= 1)) return "0";
    if (value < 1e6) return groupDigits(static_cast<std::int64_t>(std::round(value)));
    // The unit is chosen one step lower than num2str_5 would, so up to six digits show.
    int k = thousandExponent(value, kMaxUnitPower + 1) - 1;
    const double power = kThousandPowers[k];
    const double quotient = value / power;
    double shown = std::floor(quotient);
    if (k < kFirstInexactPower) {
        // The division rounds, and can round up onto the next whole number (999,999,999,999,999
        // / 1e9 comes out as 1,000,000). With an exact power, `n * power` is the double nearest to
        // n units, so step to the largest n whose value is not above the one shown.
        if (shown * power > value)
            shown -= 1;
        else if ((shown + 1) * power <= value)
            shown += 1;
    } else {
        // An inexact power can put an exact multiple just below a whole number (2e66 / 1e63 =
        // 1999.999…): take a quotient that close to whole as whole, but never up into the next unit.
        const double nearest = std::round(quotient);
        const bool nextUnit = nearest >= 1e6 && k < kMaxUnitPower;
        if (std::abs(quotient - nearest) <= quotient * 1e-12 && !nextUnit) shown = nearest;
    }
    if (shown >= static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", shown);
        return std::string(buffer) + std::string(units[k - 1]);
    }
    return groupDigits(static_cast<std::int64_t>(shown)) + std::string(units[k - 1]);
}

std::string StrHelper::groupDigits(std::int64_t whole) {
    bool negative = whole < 0;
    std::string digits = std::to_string(negative ? -whole : whole);
    std::string out;
    std::string_view sep = separator();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string_view StrHelper::separator() {
    return separatorSlot();
}

void StrHelper::setSeparator(std::string separator) {
    separatorSlot() = std::move(separator);
}

std::int64_t StrHelper::wholeSeconds(double seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(seconds);  // the fraction is dropped
}

std::string StrHelper::sec2ms(std::int64_t s) {
    if (s < 0) s = 0;
    return twoDigits(s / 60) + ":" + twoDigits(s % 60);
}

std::string StrHelper::sec2hms(std::int64_t s) {
    if (s < 0) s = 0;
    return twoDigits(s / 3600) + ":" + twoDigits(s % 3600 / 60) + ":" + twoDigits(s % 60);
}

std::string StrHelper::sec2hm(std::int64_t s) {
    if (s < 0) s = 0;
    return std::to_string(s / 3600) + "h" + std::to_string(s % 3600 / 60) + "m";
}
