#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/FontLocator.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine::sdl {

/// Turns UTF-8 text into white-on-transparent pixels with one font face at any pixel size.
/// Needs TTF_Init to have run (SdlRuntime does it). The face is opened once and resized for each
/// size asked for: opening a large CJK face costs milliseconds, resizing it next to nothing, and
/// the glyphs come out the same.
class TextRasterizer {
  public:
    explicit TextRasterizer(FontFace face) : face_(std::move(face)) {}
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool usable() { return font(16) != nullptr; }
    /// Width and height in pixels of one line of `text` at `pixelSize`.
    bool measure(const std::string& text, int pixelSize, int& width, int& height);
    /// A new surface the caller frees; nullptr for empty text or a failure. `wrapWidth` > 0
    /// breaks lines at that many pixels.
    SDL_Surface* render(const std::string& text, int pixelSize, int wrapWidth = 0, bool bold = false);
    /// The text in `fill` RGBA, ringed by `outlinePixels` of `outline` RGBA when that is non-zero;
    /// one surface, so drawing it needs neither tint nor extra passes.
    SDL_Surface* renderColoured(const std::string& text, int pixelSize, std::uint32_t fill,
                                std::uint32_t outline, int outlinePixels);

  private:
    _TTF_Font* font(int pixelSize);

    FontFace face_;
    _TTF_Font* font_ = nullptr;
    int size_ = 0;
    bool unusable_ = false;  // the face could not be opened; said once
};

}  // namespace engine::sdl
