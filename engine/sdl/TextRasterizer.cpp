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

}  // namespace engine::sdl
