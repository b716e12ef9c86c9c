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

SDL_Texture* PictureCache::get(const std::string& file, int width, int height) {
    const bool svg = isSvg(file);
    const Key key{file, svg ? bucket(width) : 0, svg ? bucket(height) : 0};
    if (auto it = entries_.find(key); it != entries_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.use);
        return it->second.texture;
    }
    std::size_t bytes = 0;
    SDL_Texture* texture = load(file, std::get<1>(key), std::get<2>(key), bytes);
    recent_.push_front(key);
    entries_[key] = Entry{texture, bytes, recent_.begin()};
    bytes_ += bytes;
    evictToBudget();
    return texture;
}

SDL_Texture* PictureCache::load(const std::string& file, int width, int height, std::size_t& bytes) {
    SDL_Surface* surface = isSvg(file) ? loadSvg(file, width, height) : IMG_Load(file.c_str());
    if (!surface) {
        if (reported_.insert(file).second)
            Log::warning("cannot read picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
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
