#pragma once

#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

/// The game's portrait window with its renderer: 9:16, sized to fit the screen, resizable.
/// Drawing happens at the window's real pixel size so pictures stay crisp.
///
/// The renderer is SDL's software one, presenting through the window system's own framebuffer:
/// pictures are rasterised at the size they are drawn, so a frame is mostly one-to-one copies,
/// which the software renderer does fast, and the window does not map a GL driver (with a
/// software GL, a whole compiler) into memory. SDL_RENDER_DRIVER (e.g. "opengl") and
/// SDL_FRAMEBUFFER_ACCELERATION=1 in the environment choose otherwise.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window; false with a one-line `error` when there is no display.
    bool open(const std::string& title, std::string& error);
    SDL_Renderer& renderer() { return *renderer_; }
    /// The drawable size in pixels (may differ from the window size on high-density screens).
    Vec2 pixelSize() const;
    /// Window coordinates (as mouse events give them) to drawable pixels.
    Vec2 toPixels(Vec2 windowPoint) const;
    void present();
    /// Whether presenting waits for the display's refresh; without it the caller paces frames.
    bool vsync() const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
