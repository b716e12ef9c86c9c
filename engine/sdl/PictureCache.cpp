#include "engine/sdl/PictureCache.h"

#include <algorithm>
#include <cstdlib>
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

/// `surface` as RGBA at exactly `width`×`height`; SVG rasterising keeps the picture's aspect, and
/// a node may draw it stretched.
SDL_Surface* toExactRgba(SDL_Surface* surface, int width, int height) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba || width <= 0 || height <= 0 || (rgba->w == width && rgba->h == height)) return rgba;
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (exact && SDL_SoftStretchLinear(rgba, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    if (!exact) return rgba;
    SDL_FreeSurface(rgba);
    return exact;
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

/// Multiplies every pixel by a tint (RGBA bytes, red highest).
void multiply(SDL_Surface& surface, std::uint32_t tint) {
    const unsigned factor[4] = {tint >> 24 & 0xff, tint >> 16 & 0xff, tint >> 8 & 0xff, tint & 0xff};
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = static_cast<Uint8*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w * 4; ++x) row[x] = static_cast<Uint8>(row[x] * factor[x & 3] / 255);
    }
    SDL_UnlockSurface(&surface);
}

/// Whether every pixel is fully opaque: such pictures (the sea) are copied without blending.
bool opaque(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

void PictureCache::touch(Entry& entry) {
    recent_.splice(recent_.begin(), recent_, entry.use);
}

std::uint32_t PictureCache::packTint(float r, float g, float b, float a) {
    auto byte = [](float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::uint32_t alpha = std::min<std::uint32_t>(255, (byte(a) + 8) / 17 * 17);
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | alpha;
}

PictureCache::Picture PictureCache::get(const std::string& file, int width, int height, bool grey,
                                        std::uint32_t tint) {
    width = std::max(1, width);
    height = std::max(1, height);
    const bool svg = isSvg(file);
    const Key key{file, svg ? width : 0, svg ? height : 0, grey, tint};
    if (auto it = entries_.find(key); it != entries_.end()) {
        touch(it->second);
        return {it->second.texture, true};
    }
    if (newThisFrame_ >= kNewSizesPerFrame)
        if (Picture near = nearest(key)) return near;
    ++newThisFrame_;
    std::size_t bytes = 0;
    SDL_Texture* texture = load(key, bytes);
    recent_.push_front(key);
    entries_[key] = Entry{texture, bytes, recent_.begin()};
    bytes_ += bytes;
    evictToBudget();
    return {texture, true};
}

PictureCache::Picture PictureCache::nearest(const Key& wanted) {
    const auto& [file, width, height, grey, tint] = wanted;
    Entry* best = nullptr;
    bool bestTinted = false;
    int bestDistance = 0;
    for (auto it = entries_.lower_bound(Key{file, 0, 0, false, 0});
         it != entries_.end() && std::get<0>(it->first) == file; ++it) {
        const auto& [f, w, h, g, t] = it->first;
        // A texture of another tint can still serve untinted and be tinted while drawing.
        if (g != grey || !it->second.texture || (t != tint && t != kNoTint)) continue;
        const int distance = std::abs(w - width) + std::abs(h - height) + (t == tint ? 0 : 1 << 20);
        if (!best || distance < bestDistance)
            best = &it->second, bestDistance = distance, bestTinted = t == tint;
    }
    if (!best) return {};
    touch(*best);
    return {best->texture, bestTinted};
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

SDL_Texture* PictureCache::load(const Key& key, std::size_t& bytes) {
    const auto& [file, width, height, grey, tint] = key;
    const bool svg = isSvg(file);
    SDL_Surface* loaded = svg ? loadSvg(file, width, height) : IMG_Load(file.c_str());
    if (!loaded) {
        if (reported_.insert(file).second)
            Log::warning("cannot read picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* surface = svg ? toExactRgba(loaded, width, height) : toExactRgba(loaded, 0, 0);
    if (!surface) return nullptr;
    if (grey) desaturate(*surface);
    if (tint != kNoTint) multiply(*surface, tint);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    if (texture)
        SDL_SetTextureBlendMode(texture, opaque(*surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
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
