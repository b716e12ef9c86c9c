#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextRasterizer;

/// One line of frame statistics drawn small in the top-left corner over everything else, on a
/// dark plate so it reads over any scene. The picture is made again only when the line changes.
class FrameStatsOverlay {
  public:
    /// `text` may be null: nothing is drawn then (no font on this machine).
    FrameStatsOverlay(SDL_Renderer& renderer, TextRasterizer* text) : renderer_(renderer), text_(text) {}
    ~FrameStatsOverlay();
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    struct Plate {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /// Draws `line` on a target `targetHeight` pixels tall (the text scales with it); false when
    /// nothing could be drawn.
    bool draw(const std::string& line, int targetHeight);
    /// Where the last drawn plate lies, in target pixels.
    Plate plate() const { return plate_; }

    /// The text's pixel height for a target of `targetHeight` pixels: small, yet readable.
    static int pixelSizeFor(int targetHeight);

  private:
    bool prepare(const std::string& line, int pixelSize);
    void release();

    SDL_Renderer& renderer_;
    TextRasterizer* text_;
    SDL_Texture* texture_ = nullptr;
    std::string line_;
    int pixelSize_ = 0;
    int width_ = 0;
    int height_ = 0;
    Plate plate_;
};

}  // namespace engine::sdl
