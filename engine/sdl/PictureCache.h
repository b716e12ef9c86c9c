#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "engine/resources/RasterDiskCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

/// Textures of picture files rasterised at exactly the size they are drawn, so drawing is a
/// one-to-one copy (the only fast path of the software renderer) and SVG art stays crisp at any
/// zoom. A size being animated would rasterise every frame, so each frame may rasterise only a
/// few new sizes; past that the nearest size already made is drawn scaled. Least recently used
/// textures are dropped past a byte budget. PNG files are loaded once at their own size.
class PictureCache {
  public:
    static constexpr int kNewSizesPerFrame = 6;
    /// Pictures smaller than this (in pixels) are always blended whole: looking for their opaque
    /// part would cost more than blending it.
    static constexpr int kOpaqueSearchMinPixels = 96 * 96;

    PictureCache(SDL_Renderer& renderer, std::size_t byteBudget = 256u << 20)
        : renderer_(renderer), budget_(byteBudget) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// Starts a frame: renews the budget of new rasterisations and drops the least recently used
    /// textures past the byte budget. Only here: a frame's draws may be kept until its end, so no
    /// texture handed out during a frame is destroyed before the next one starts.
    void beginFrame() {
        newThisFrame_ = 0;
        evictToBudget();
    }
    /// A texture to draw and whether the requested tint is already in its pixels (else the caller
    /// must tint it while drawing, which the software renderer does slowly).
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool tinted = false;
        /// Its largest fully opaque part, in the texture's pixels (empty for small pictures and
        /// pictures with none): drawn one to one, that part need not blend.
        SDL_Rect opaque{};
        explicit operator bool() const { return texture != nullptr; }
    };
    static constexpr std::uint32_t kNoTint = 0xffffffffu;
    /// Packs a tint as RGBA bytes; alpha is rounded to sixteenths so a fade makes few variants.
    static std::uint32_t packTint(float r, float g, float b, float a);

    /// The picture `file` for drawing at `width`×`height` pixels, desaturated when `grey`, with
    /// `tint` multiplied into it; an empty picture if the file is unreadable.
    Picture get(const std::string& file, int width, int height, bool grey = false,
                std::uint32_t tint = kNoTint);
    /// The picture's own width over height (from its file), 1 when unreadable.
    float aspect(const std::string& file);
    std::size_t bytes() const { return bytes_; }
    std::size_t textureCount() const { return entries_.size(); }

    /// Asks for a picture a coming frame will draw, without making it yet (see makeWanted).
    void want(const std::string& file, int width, int height, bool grey = false,
              std::uint32_t tint = kNoTint);
    /// Makes every wanted SVG picture not made yet, several side by side on threads of their
    /// own (each read from the disk cache or rasterised and stored there), then turns them into
    /// textures here; `get` then finds them. A frame that needs dozens at once (the first) so
    /// waits for about the longest of them instead of their sum. Other files are left to `get`.
    void makeWanted();
    static constexpr unsigned kMakers = 4;  // threads at most, the calling one included

    /// Keeps rasterised SVG pictures (and their own sizes) on disk between runs, so the next
    /// start copies pixels instead of rasterising them. None by default: tests and headless runs
    /// never touch the user's cache.
    void setDiskCache(std::shared_ptr<const RasterDiskCache> disk) { disk_ = std::move(disk); }
    /// How the pictures made so far were come by, for logs and tests.
    struct Counts {
        int rasterised = 0;  // SVG rasterised here (and stored when there is a disk cache)
        int fromDisk = 0;    // SVG read back from the disk cache
    };
    const Counts& counts() const { return counts_; }

  private:
    using Key = std::tuple<std::string, int, int, bool, std::uint32_t>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Rect opaque{};
        std::size_t bytes = 0;
        std::list<Key>::iterator use;
    };

    /// A picture made off the main thread, waiting to become a texture.
    struct Made;
    static Made make(const Key& key, const RasterDiskCache* disk);
    void keep(const Key& key, SDL_Texture* texture, std::size_t bytes, const SDL_Rect& opaque);
    SDL_Texture* load(const Key& key, std::size_t& bytes, SDL_Rect& opaque);
    /// The stored entry straight into a new texture; null when there is no good one.
    SDL_Texture* loadFromDisk(const RasterDiskCache::Key& key, bool& solid, std::size_t& bytes,
                              SDL_Rect& opaque);
    SDL_Surface* rasterise(const Key& key, const std::vector<char>& source, bool& solid);
    /// The cached texture of the same picture whose size is nearest, preferring the wanted tint.
    Picture nearest(const Key& wanted);
    void touch(Entry& entry);
    void evictToBudget();

    SDL_Renderer& renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    int newThisFrame_ = 0;
    std::map<Key, Entry> entries_;
    std::list<Key> recent_;           // front = most recently used
    std::set<std::string> reported_;  // unreadable files, warned about once
    std::set<Key> wanted_;
    std::map<std::string, float> aspects_;
    std::shared_ptr<const RasterDiskCache> disk_;
    Counts counts_;
};

}  // namespace engine::sdl
