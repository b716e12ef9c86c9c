#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Resources;
class Scene;
namespace sdl {
class FrameStatsOverlay;
class OffscreenCanvas;
class SceneRenderer;
class SdlRuntime;
class TextRasterizer;
}  // namespace sdl
}  // namespace engine

/// Renders the scene into a PNG without any display, with the same renderer as the window.
/// Made on first use, so headless runs that take no picture never start SDL.
class OffscreenShooter {
  public:
    OffscreenShooter(engine::Resources& resources, int width = 1080, int height = 1920);
    ~OffscreenShooter();

    /// Starts SDL, the canvas and the font now (so text layout uses the real font from the start).
    bool prepare(std::string& error);
    /// A non-empty `overlayLine` is drawn small in the corner over the scene (frame statistics).
    bool shoot(const engine::Scene& scene, const std::string& file, std::string& error,
               std::string_view overlayLine = {});

  private:
    engine::Resources& resources_;
    int width_;
    int height_;
    std::unique_ptr<engine::sdl::SdlRuntime> runtime_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::sdl::TextRasterizer> text_;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer_;
    std::unique_ptr<engine::sdl::FrameStatsOverlay> overlay_;
};
