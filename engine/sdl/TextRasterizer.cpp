/*
 * Renders UTF-8 text into SDL surfaces, plain white or coloured with an optional outline.
 * Measuring and both render paths get their font from a per-size cache, and since those fonts are
 * shared between calls, a style or outline set for one render is put back to normal before
 * returning. Surfaces pass through the helpers by ownership: a helper takes one, and its result is
 * what the caller must free.
 */
#include "engine/sdl/TextRasterizer.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL_ttf.h>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextRasterizer::~TextRasterizer() {
    // TTF_CloseFont needs SDL_ttf still initialised, so this object has to be destroyed before
    // TTF_Quit.
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextRasterizer::font(int pixelSize) {
    // Clamping before the lookup lets out-of-range sizes share an entry: 2 and 4 both use the font
    // opened at 4.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face_.file.c_str(), pixelSize, face_.index);
    if (!f) Log::error("cannot open font " + face_.file + ": " + TTF_GetError());
    // A failed open is stored as null too, so the same size is neither retried nor logged again.
    fonts_[pixelSize] = f;
    return f;
}

bool TextRasterizer::measure(const std::string& text, int pixelSize, int& width, int& height) {
    TTF_Font* f = font(pixelSize);
    if (!f) return false;
    return TTF_SizeUTF8(f, text.c_str(), &width, &height) == 0;
}

SDL_Surface* TextRasterizer::render(const std::string& text, int pixelSize, int wrapWidth, bool bold) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapWidth)
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    return s;
}

namespace {

// Red is in the top byte and alpha in the lowest: 0xFF8000C0 gives 255, 128, 0, 192.
SDL_Color unpack(std::uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

/// A copy of `source` with every alpha scaled by `alpha` (the source is freed). Blended text
/// renders opaque colour with its coverage in alpha, so a translucent label is made this way.
SDL_Surface* faded(SDL_Surface* source, Uint8 alpha) {
    if (alpha == 255) return source;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceAlphaMod(source, alpha);
    // Without blending, the colour is copied unchanged and only alpha is scaled, so coverage 200
    // at alpha 128 becomes about 100. Blending onto the empty surface would darken the soft edges.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (out) SDL_BlitSurface(source, nullptr, out, nullptr);
    SDL_FreeSurface(source);
    return out;
}

}  // namespace

SDL_Surface* TextRasterizer::renderColoured(const std::string& text, int pixelSize, std::uint32_t fill,
                                            std::uint32_t outline, int outlinePixels) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    const SDL_Color fillColour = unpack(fill);
    SDL_Surface* inner =
        TTF_RenderUTF8_Blended(f, text.c_str(), {fillColour.r, fillColour.g, fillColour.b, 255});
    if (!inner) return nullptr;
    // The outline's alpha only switches the ring on or off; the ring itself is drawn opaque.
    if (outlinePixels <= 0 || (outline & 0xff) == 0) return faded(inner, fillColour.a);

    const SDL_Color ring = unpack(outline);
    TTF_SetFontOutline(f, outlinePixels);
    SDL_Surface* rim = TTF_RenderUTF8_Blended(f, text.c_str(), {ring.r, ring.g, ring.b, 255});
    TTF_SetFontOutline(f, 0);
    SDL_Surface* out = rim ? SDL_ConvertSurfaceFormat(rim, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rim) SDL_FreeSurface(rim);
    if (!out) return faded(inner, fillColour.a);
    // The fill sits inside the ring, which is the outline's width larger on every side.
    SDL_Rect at{outlinePixels, outlinePixels, inner->w, inner->h};
    // Blending mixes the fill's soft edges with the ring; a plain copy would punch transparent
    // pixels into it.
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(inner, nullptr, out, &at);
    SDL_FreeSurface(inner);
    // The label fades as one piece, by the fill's alpha.
    return faded(out, fillColour.a);
}

}  // namespace engine::sdl
