/*
 * Strict text-to-number conversion: a parse counts only when it used up the whole text, and every
 * refusal is an empty optional, never an exception.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

std::optional<double> parseFiniteNumber(std::string_view text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(std::string(text), &used);
        if (used != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (...) {  // no digits at all, or out of range
        return std::nullopt;
    }
}

std::optional<long> parseWholeNumber(std::string_view text) {
    long value = 0;
    // from_chars takes neither leading spaces nor a plus sign, so "+5" is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
