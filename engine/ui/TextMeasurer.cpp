/*
 * Supplies the text measurer in use and a font-free estimate to fall back on. The estimate walks
 * UTF-8 text one code point at a time, adds a narrow or wide advance for each, and keeps the
 * widest line. The installed measurer lives in one shared slot that active reads and install
 * swaps.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace engine {

namespace {

// A function-local static is built on first use, so it is ready even when called during static
// initialization.
std::shared_ptr<TextMeasurer>& installed() {
    static std::shared_ptr<TextMeasurer> measurer;
    return measurer;
}

/// Decodes one UTF-8 code point at `i`, advancing it; malformed bytes count as one character each.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    // The caller must keep `i` below the text's length, since the lead byte is read unchecked.
    auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra <= 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return extra == 0 ? lead : 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, C3 gives 3, and adding the low six
    // bits of A9 makes E9.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so the byte that broke the sequence is tried as a
            // new start.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

const TextMeasurer& TextMeasurer::active() {
    static const EstimatedTextMeasurer estimate;
    const auto& current = installed();
    // The reference does not share ownership, so do not keep it across a call to install.
    return current ? *current : static_cast<const TextMeasurer&>(estimate);
}

std::shared_ptr<TextMeasurer> TextMeasurer::install(std::shared_ptr<TextMeasurer> measurer) {
    // After the swap the parameter holds the previous measurer; passing that back to install later
    // restores it.
    std::swap(installed(), measurer);
    return measurer;
}

bool EstimatedTextMeasurer::isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) ||  // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0xA4CF) ||  // CJK radicals .. Yi, including kana and ideographs
           (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||  // emoji
           (cp >= 0x20000 && cp <= 0x3FFFD);                                      // CJK extensions
}

Vec2 EstimatedTextMeasurer::measure(std::string_view text, float fontSize) const {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = nextCodepoint(text, i);
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += fontSize * (isWide(cp) ? kWideAdvance : kNarrowAdvance);
    }
    // The last line has no newline to close it, so it is counted here. At size 20, two Latin
    // letters above one ideograph give widths 22 and 20, so the result is 22 by 48. Empty text
    // still has the height of one line.
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * fontSize * kLineHeight};
}

}  // namespace engine
