/*
 * Splits text at newlines and returns the widest line's width, with the tallest line's height
 * times the line count.
 */
#include "engine/sdl/SdlTextMeasurer.h"

#include <cmath>
#include <string>

#include "engine/sdl/TextRasterizer.h"

namespace engine::sdl {

Vec2 SdlTextMeasurer::measure(std::string_view text, float fontSize) const {
    const int size = static_cast<int>(std::lround(fontSize));
    float widest = 0;
    int lines = 0;
    int lineHeight = 0;
    std::size_t start = 0;
    // The <= counts an empty last line: "a\n" has two lines, "" has one.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0, h = 0;
        const std::string line(text.substr(start, end - start));
        // Empty or unmeasurable lines still take height: size 20 gives 24.
        if (line.empty() || !text_.measure(line, size, w, h)) {
            h = static_cast<int>(std::lround(fontSize * 1.2f));
            w = 0;
        }
        widest = std::max(widest, static_cast<float>(w));
        lineHeight = std::max(lineHeight, h);
        ++lines;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines * lineHeight)};
}

}  // namespace engine::sdl
