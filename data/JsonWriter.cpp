/*
 * Builds JSON by appending to `out_`, while the single flag `afterValue_` decides where commas go.
 * Finished values and closing brackets set it, opening brackets and `key` clear it, and `separate`
 * reads it before whatever may start an element. Writing {"a":1,"b":2} therefore puts a comma only
 * before "b". No stack of open containers is kept, so the caller must balance begin and end calls
 * and follow each key with exactly one value.
 */
#include "data/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

/// Length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    // `char` may be signed, so without the cast a byte such as 0xE2 would turn negative and fail
    // the range tests. `i` must be below `s.size()`.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a text cut off inside a
    // sequence.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Bytes of the right shape can still be invalid: C0 AF decodes to 0x2F, which fits one byte,
    // ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000, past the last code point.
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF) return 0;
    return len;
}

/// Written as it is: printable ASCII but the quote and the backslash.
constexpr bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

}  // namespace

void JsonWriter::separate() {
    if (afterValue_) out_.push_back(',');
}

void JsonWriter::beginObject() {
    separate();
    out_.push_back('{');
    afterValue_ = false;
}

void JsonWriter::endObject() {
    out_.push_back('}');
    // The closed container is itself a value of its parent, so the next sibling needs a comma.
    afterValue_ = true;
}

void JsonWriter::beginArray() {
    separate();
    out_.push_back('[');
    afterValue_ = false;
}

void JsonWriter::endArray() {
    out_.push_back(']');
    afterValue_ = true;
}

void JsonWriter::key(std::string_view name) {
    // Going through `value` gives the key its comma, quotes and escapes; the flag is cleared below
    // so that no comma lands between the colon and the value.
    value(name);
    out_.push_back(':');
    afterValue_ = false;
}

void JsonWriter::value(std::int64_t number) {
    separate();
    char buf[24];
    // The longest case, -9223372036854775808, takes 20 characters. `to_chars` adds no terminating
    // null, hence the append up to `res.ptr`.
    auto res = std::to_chars(buf, buf + sizeof buf, number);
    out_.append(buf, res.ptr);
    afterValue_ = true;
}

void JsonWriter::value(double number) {
    separate();
    if (!std::isfinite(number)) {
        // JSON has no infinity; null makes the record unreadable rather than silently zero.
        out_.append("null");
    } else {
        char buf[40];
        // Ignores the locale, so the decimal point is never a comma. A whole number gets no
        // fraction: 5.0 becomes 5.
        auto res = std::to_chars(buf, buf + sizeof buf, number);
        out_.append(buf, res.ptr);
    }
    afterValue_ = true;
}

void JsonWriter::value(bool flag) {
    separate();
    out_.append(flag ? "true" : "false");
    afterValue_ = true;
}

void JsonWriter::value(std::string_view text) {
    separate();
    out_.push_back('"');
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        // Plain printable ASCII goes over in one piece: names and keys are nothing else.
        std::size_t plain = i;
        while (plain < text.size() && isPlain(static_cast<unsigned char>(text[plain]))) ++plain;
        if (plain > i) {
            out_.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t len = utf8SequenceLength(text, i);
            if (len == 0) {
                out_.append("\xEF\xBF\xBD");  // U+FFFD for a byte that is not UTF-8
                // Only one byte is skipped, so a good character right after a bad one survives; a
                // lone E2 82 gives two replacements.
                ++i;
            } else {
                out_.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                out_.append("\\\"");
                break;
            case '\\':
                out_.append("\\\\");
                break;
            case '\n':
                out_.append("\\n");
                break;
            case '\r':
                out_.append("\\r");
                break;
            case '\t':
                out_.append("\\t");
                break;
            case '\b':
                out_.append("\\b");
                break;
            case '\f':
                out_.append("\\f");
                break;
            default:
                if (c < 0x20) {
                    out_.append("\\u00");
                    out_.push_back(kHex[c >> 4]);
                    out_.push_back(kHex[c & 0xF]);
                } else {
                    out_.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out_.push_back('"');
    afterValue_ = true;
}
