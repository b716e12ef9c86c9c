#include "engine/sdl/OffscreenCanvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine::sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
    // ARGB8888 is the software blitters' native format: blending into it takes their fast paths.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Plain colour quads (shades, tinted hit areas) blend like pictures do, as in the window.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

OffscreenCanvas::~OffscreenCanvas() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = *reinterpret_cast<const Uint32*>(row + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenCanvas::savePng(const std::string& file, std::string& error) const {
    if (!surface_) {
        error = "no offscreen surface";
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::sdl
