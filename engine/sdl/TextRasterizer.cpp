#include "engine/sdl/TextRasterizer.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextRasterizer::~TextRasterizer() {
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextRasterizer::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face_.file.c_str(), pixelSize, face_.index);
    if (!f) Log::error("cannot open font " + face_.file + ": " + TTF_GetError());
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

SDL_Color unpack(std::uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

/// Blended text renders opaque colour with coverage in alpha; a translucent colour scales it.
void scaleAlpha(SDL_Surface* s, Uint8 alpha) {
    if (alpha == 255) return;
    SDL_SetSurfaceAlphaMod(s, alpha);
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
    if (outlinePixels <= 0 || (outline & 0xff) == 0) {
        if (fillColour.a == 255) return inner;
        SDL_Surface* out =
            SDL_CreateRGBSurfaceWithFormat(0, inner->w, inner->h, 32, SDL_PIXELFORMAT_ARGB8888);
        scaleAlpha(inner, fillColour.a);
        SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_NONE);
        if (out) SDL_BlitSurface(inner, nullptr, out, nullptr);
        SDL_FreeSurface(inner);
        return out;
    }
    const SDL_Color ring = unpack(outline);
    TTF_SetFontOutline(f, outlinePixels);
    SDL_Surface* rim = TTF_RenderUTF8_Blended(f, text.c_str(), {ring.r, ring.g, ring.b, 255});
    TTF_SetFontOutline(f, 0);
    if (!rim) return inner;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(rim, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rim);
    if (out) {
        SDL_Rect at{outlinePixels, outlinePixels, inner->w, inner->h};
        SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(inner, nullptr, out, &at);
        if (ring.a != 255 || fillColour.a != 255) {
            // One alpha for the whole label: the fill's (texts fade as one piece).
            SDL_Surface* faded =
                SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_ARGB8888);
            scaleAlpha(out, fillColour.a);
            SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
            if (faded) SDL_BlitSurface(out, nullptr, faded, nullptr);
            SDL_FreeSurface(out);
            out = faded;
        }
    }
    SDL_FreeSurface(inner);
    return out;
}

}  // namespace engine::sdl
