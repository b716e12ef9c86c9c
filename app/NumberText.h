#pragma once

#include <optional>
#include <string_view>

/// The number a whole text spells, or nullopt: "1.5" yes; "1.5s", "", "nan" and "inf" no. Command
/// lines and scripts read their numbers through this, so both refuse the same texts.
std::optional<double> parseFiniteNumber(std::string_view text);
/// The same for a whole number ("12"; not "12.0", "-", "1e3").
std::optional<long> parseWholeNumber(std::string_view text);
