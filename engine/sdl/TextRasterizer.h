#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/sdl/FontLocator.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine::sdl {

/// Turns UTF-8 text into white-on-transparent pixels with one font face at any pixel size.
/// Needs TTF_Init to have run (SdlRuntime does it). The face is opened once per size asked for and
/// kept: resizing one face instead would be cheaper to open but empties its glyph cache at every
/// change of size, and a panel mixing sizes then re-renders every glyph (a panel's first frame
/// went from 8 to 40 ms that way).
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
    std::map<int, _TTF_Font*> fonts_;  // by pixel size; null where the face could not be opened
};

}  // namespace engine::sdl
