#pragma once

#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

/// A software renderer drawing into a memory surface: the same drawing code as the window, with
/// no display. Used for screenshots and tests.
class OffscreenCanvas {
  public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer& renderer() { return *renderer_; }
    /// The pixels the renderer draws into.
    SDL_Surface* surface() { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// The colour of one pixel (after SDL_RenderPresent or any draw; software draws are immediate).
    Color pixel(int x, int y) const;
    /// Writes the surface as PNG; false with `error` set when it cannot.
    bool savePng(const std::string& file, std::string& error) const;

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
