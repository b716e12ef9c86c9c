#include "engine/sdl/PictureCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {

bool isSvg(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

SDL_Surface* loadSvg(const std::string& file, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

/// Luminance for every pixel, kept a little bright so grey things still read as friendly.
void desaturate(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = static_cast<Uint8*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            Uint8* p = row + x * 4;  // RGBA32 is R, G, B, A in memory
            const int lum = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
            const auto v = static_cast<Uint8>(std::min(255, 40 + lum * 200 / 255));
            p[0] = p[1] = p[2] = v;
        }
    }
    SDL_UnlockSurface(&surface);
}

}  // namespace

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

int PictureCache::bucket(int pixels) {
    if (pixels <= 0) return 1;
    if (pixels <= 64) return (pixels + 7) / 8 * 8;
    if (pixels <= 512) return (pixels + 31) / 32 * 32;
    return (pixels + 127) / 128 * 128;
}

SDL_Texture* PictureCache::get(const std::string& file, int width, int height, bool grey) {
    const bool svg = isSvg(file);
    const Key key{file, svg ? bucket(width) : 0, svg ? bucket(height) : 0, grey};
    if (auto it = entries_.find(key); it != entries_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.use);
        return it->second.texture;
    }
    std::size_t bytes = 0;
    SDL_Texture* texture = load(file, std::get<1>(key), std::get<2>(key), grey, bytes);
    recent_.push_front(key);
    entries_[key] = Entry{texture, bytes, recent_.begin()};
    bytes_ += bytes;
    evictToBudget();
    return texture;
}

float PictureCache::aspect(const std::string& file) {
    if (auto it = aspects_.find(file); it != aspects_.end()) return it->second;
    float value = 1;
    if (SDL_Surface* natural = IMG_Load(file.c_str())) {
        if (natural->h > 0) value = static_cast<float>(natural->w) / static_cast<float>(natural->h);
        SDL_FreeSurface(natural);
    }
    aspects_[file] = value;
    return value;
}

SDL_Texture* PictureCache::load(const std::string& file, int width, int height, bool grey,
                                std::size_t& bytes) {
    SDL_Surface* loaded = isSvg(file) ? loadSvg(file, width, height) : IMG_Load(file.c_str());
    if (!loaded) {
        if (reported_.insert(file).second)
            Log::warning("cannot read picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
    if (grey) desaturate(*surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void PictureCache::evictToBudget() {
    while (bytes_ > budget_ && recent_.size() > 1) {
        const Key oldest = recent_.back();
        recent_.pop_back();
        auto it = entries_.find(oldest);
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

}  // namespace engine::sdl
