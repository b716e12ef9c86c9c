#pragma once

#include <string>
#include <string_view>

/// `format` with every "{0}" replaced by `value` written as a whole number (the limit tips).
inline std::string fillPlaceholder0(std::string_view format, long long value) {
    const std::string number = std::to_string(value);
    std::string out;
    out.reserve(format.size() + number.size());
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += number;
            i += 3;
        } else {
            out.push_back(format[i++]);
        }
    }
    return out;
}
