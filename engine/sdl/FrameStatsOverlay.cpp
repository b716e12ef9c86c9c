/*
 * Draws a line of text on a translucent plate near the target's corner. Drawing first makes sure a
 * texture for that text and size exists, then paints the plate and copies the texture over it. The
 * texture is kept between calls and replaced when the text or pixel size changes.
 */
#include "engine/sdl/FrameStatsOverlay.h"

#include <algorithm>
#include <cstdint>

#include <SDL2/SDL.h>

#include "engine/sdl/TextRasterizer.h"

namespace engine::sdl {

namespace {
constexpr int kMinPixelSize = 12;
constexpr int kMaxPixelSize = 40;
constexpr std::uint32_t kTextColour = 0xF2F7E6FF;  // pale green on the dark plate
}  // namespace

FrameStatsOverlay::~FrameStatsOverlay() {
    release();
}

int FrameStatsOverlay::pixelSizeFor(int targetHeight) {
    // A 1080-pixel target gives 13; 720 would give 9 and is raised to 12.
    return std::clamp(targetHeight / 80, kMinPixelSize, kMaxPixelSize);
}

void FrameStatsOverlay::release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

bool FrameStatsOverlay::prepare(const std::string& line, int pixelSize) {
    if (texture_ && line == line_ && pixelSize == pixelSize_) return true;
    release();
    // Remembered even if rendering fails: the null texture_ then makes the next call try again.
    line_ = line;
    pixelSize_ = pixelSize;
    SDL_Surface* surface = text_->renderColoured(line, pixelSize, kTextColour, 0, 0);
    if (!surface) return false;
    texture_ = SDL_CreateTextureFromSurface(&renderer_, surface);
    width_ = surface->w;
    height_ = surface->h;
    SDL_FreeSurface(surface);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_ != nullptr;
}

bool FrameStatsOverlay::draw(const std::string& line, int targetHeight) {
    if (!text_ || line.empty()) return false;
    const int pixelSize = pixelSizeFor(targetHeight);
    if (!prepare(line, pixelSize)) return false;
    const int margin = std::max(2, pixelSize / 3);
    // At pixel size 13 the margin is 4, so the plate is 8 wider and 4 taller than the text, which
    // sits 4 in and 2 down from its corner.
    const SDL_Rect plate{margin, margin, width_ + 2 * margin, height_ + margin};
    const SDL_Rect at{plate.x + margin, plate.y + margin / 2, width_, height_};

    // Over everything: whatever clip the scene left behind does not apply here.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&renderer_, &previous);
    // The plate's alpha takes effect only with blending on.
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, 10, 16, 12, 190);
    SDL_RenderFillRect(&renderer_, &plate);
    SDL_SetRenderDrawBlendMode(&renderer_, previous);
    SDL_RenderCopy(&renderer_, texture_, nullptr, &at);
    plate_ = {plate.x, plate.y, plate.w, plate.h};
    return true;
}

}  // namespace engine::sdl
