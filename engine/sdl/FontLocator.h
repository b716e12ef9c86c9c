#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

/// A font file and the face inside it (font collections hold several).
struct FontFace {
    std::string file;
    int index = 0;
};

/// Finds, through fontconfig, a system sans-serif face that covers both English and Chinese.
std::optional<FontFace> locateUiFont();

}  // namespace engine::sdl
