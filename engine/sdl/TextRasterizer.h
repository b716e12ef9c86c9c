#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/sdl/FontLocator.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine::sdl {

/// Turns UTF-8 text into white-on-transparent pixels with one font face at any pixel size.
/// Needs TTF_Init to have run (SdlRuntime does it).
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

  private:
    _TTF_Font* font(int pixelSize);

    FontFace face_;
    std::map<int, _TTF_Font*> fonts_;
};

}  // namespace engine::sdl
