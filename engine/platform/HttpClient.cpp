/*
 * Holds the parts of HTTP work that need no connection: finding a reply header by name and
 * encoding text for URLs and forms. `formEncode` builds on `urlEncode`.
 */
#include "engine/platform/HttpClient.h"

#include <cctype>

namespace engine {

namespace {
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string HttpAnswer::header(std::string_view name) const {
    // When a header occurs more than once, the first one received wins.
    for (const auto& [key, value] : headers)
        if (sameNameIgnoringCase(key, name)) return value;
    return {};
}

std::string HttpClient::urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15. Byte 0xC3 becomes "%C3",
        // and a space becomes "%20", not "+".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string HttpClient::formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Even an empty key and value add "=", so `out` is empty for the first field alone. The
        // fields ("q", "a b") and ("q", "") give "q=a%20b&q=".
        if (!out.empty()) out += '&';
        out += urlEncode(key) + "=" + urlEncode(value);
    }
    return out;
}

}  // namespace engine
