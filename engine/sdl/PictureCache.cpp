#include "engine/sdl/PictureCache.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/platform/Log.h"
#include "engine/sdl/OpaqueArea.h"

namespace engine::sdl {

namespace {

bool isSvg(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

std::vector<char> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// `width`×`height` 0×0 rasterises the picture at its own size.
SDL_Surface* loadSvg(const std::vector<char>& bytes, int width, int height) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* rasteriseFile(const std::tuple<std::string, int, int, bool, std::uint32_t>& key,
                           const std::vector<char>& source, bool& solid, std::string& problem);

RasterDiskCache::Key diskKey(const std::vector<char>& source, int width, int height, bool grey,
                             std::uint32_t tint) {
    return {std::string_view(source.data(), source.size()), width, height, grey, tint};
}

SDL_Rect rectOf(const RasterDiskCache::Area& a) {
    return {a.x, a.y, a.width, a.height};
}

/// The part drawn without blending (see OpaqueArea.h): all of a solid picture, the largest opaque
/// rect of a big one, none of a small one.
SDL_Rect opaquePartOf(SDL_Surface& native, bool solid) {
    if (solid) return {0, 0, native.w, native.h};
    if (native.w * native.h >= PictureCache::kOpaqueSearchMinPixels) return largestOpaqueRect(native);
    return {};
}

/// The pixels of an ARGB8888 surface, row after row, with its opaque part.
RasterDiskCache::Raster rasterOf(SDL_Surface& surface, bool solid, const SDL_Rect& opaque) {
    RasterDiskCache::Raster raster;
    raster.width = surface.w;
    raster.height = surface.h;
    raster.solid = solid;
    raster.opaque = {opaque.x, opaque.y, opaque.w, opaque.h};
    raster.pixels.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y)
        std::memcpy(raster.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.w),
                    static_cast<const Uint8*>(surface.pixels) + y * surface.pitch,
                    static_cast<std::size_t>(surface.w) * 4);
    SDL_UnlockSurface(&surface);
    return raster;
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

/// Whether the picture covers its whole rect: every pixel opaque but, at most, the outermost rows
/// and columns, which antialiasing leaves part-covered when a full-bleed picture (the sea) is
/// rasterised at a scale off the pixel grid. Those are made solid, so such pictures are copied
/// without blending and laid edge to edge without a hairline.
bool makeOpaque(SDL_Surface& surface) {
    auto alpha = [&](int x, int y) -> Uint8& {
        return static_cast<Uint8*>(surface.pixels)[y * surface.pitch + x * 4 + 3];
    };
    const int w = surface.w, h = surface.h;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x)
            if (alpha(x, y) != 255) return false;
    for (int x = 0; x < w; ++x) {
        if (alpha(x, 0) == 0 || alpha(x, h - 1) == 0) return false;  // a real shape's edge, not a seam
    }
    for (int y = 0; y < h; ++y) {
        if (alpha(0, y) == 0 || alpha(w - 1, y) == 0) return false;
    }
    for (int x = 0; x < w; ++x) alpha(x, 0) = alpha(x, h - 1) = 255;
    for (int y = 0; y < h; ++y) alpha(0, y) = alpha(w - 1, y) = 255;
    return true;
}

/// `surface` as RGBA at exactly `width`×`height` (0 keeps its size): SVG rasterising keeps the
/// picture's aspect, and a node may draw it stretched. `solid` tells whether it covers its whole
/// rect; that is settled (and the antialiased border made solid) before stretching, which would
/// smear a part-covered border inwards.
SDL_Surface* toExactRgba(SDL_Surface* surface, int width, int height, bool& solid) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    solid = makeOpaque(*rgba);
    if (width <= 0 || height <= 0 || (rgba->w == width && rgba->h == height)) return rgba;
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (exact && SDL_SoftStretchLinear(rgba, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    if (!exact) return rgba;
    SDL_FreeSurface(rgba);
    return exact;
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
        return {it->second.texture, true, it->second.opaque};
    }
    if (newThisFrame_ >= kNewSizesPerFrame)
        if (Picture near = nearest(key)) return near;
    ++newThisFrame_;
    std::size_t bytes = 0;
    SDL_Rect opaque{};
    SDL_Texture* texture = load(key, bytes, opaque);
    keep(key, texture, bytes, opaque);
    return {texture, true, opaque};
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
    return {best->texture, bestTinted, best->opaque};
}

float PictureCache::aspect(const std::string& file) {
    if (auto it = aspects_.find(file); it != aspects_.end()) return it->second;
    float value = 1;
    // Knowing an SVG's own size means rasterising it at that size: worth keeping on disk too.
    const bool svg = isSvg(file) && disk_;
    const std::vector<char> source = svg ? readFile(file) : std::vector<char>{};
    std::optional<RasterDiskCache::Raster> known;
    if (svg && !source.empty()) known = disk_->load(diskKey(source, 0, 0, false, kNoTint));
    if (known) {
        value = static_cast<float>(known->width) / static_cast<float>(known->height);
    } else if (SDL_Surface* natural = svg ? loadSvg(source, 0, 0) : IMG_Load(file.c_str())) {
        if (natural->h > 0) value = static_cast<float>(natural->w) / static_cast<float>(natural->h);
        if (svg && natural->w > 0 && natural->h > 0)
            disk_->store(diskKey(source, 0, 0, false, kNoTint), {natural->w, natural->h, false, {}});
        SDL_FreeSurface(natural);
    }
    aspects_[file] = value;
    return value;
}

SDL_Surface* PictureCache::rasterise(const Key& key, const std::vector<char>& source, bool& solid) {
    std::string problem;
    SDL_Surface* native = rasteriseFile(key, source, solid, problem);
    if (!native && !problem.empty() && reported_.insert(std::get<0>(key)).second) Log::warning(problem);
    return native;
}

namespace {

/// The picture as drawn: ARGB8888 at the key's size, grey and tint applied. Touches nothing
/// shared, so pictures can be made side by side; `problem` tells why a file could not be read.
SDL_Surface* rasteriseFile(const std::tuple<std::string, int, int, bool, std::uint32_t>& key,
                           const std::vector<char>& source, bool& solid, std::string& problem) {
    const auto& [file, width, height, grey, tint] = key;
    const bool svg = isSvg(file);
    SDL_Surface* loaded = svg ? loadSvg(source, width, height) : IMG_Load(file.c_str());
    if (!loaded) {
        problem = "cannot read picture " + file + ": " + IMG_GetError();
        return nullptr;
    }
    bool covers = false;
    SDL_Surface* surface = toExactRgba(loaded, svg ? width : 0, svg ? height : 0, covers);
    if (!surface) return nullptr;
    if (grey) desaturate(*surface);
    if (tint != PictureCache::kNoTint) multiply(*surface, tint);
    solid = covers && (tint & 0xff) == 0xff;  // a translucent tint must still blend
    // ARGB8888 is the software blitters' native format: copies and blends from it take their fast
    // paths, where an RGBA texture would be converted pixel by pixel on every draw.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return native;
}

}  // namespace

struct PictureCache::Made {
    SDL_Surface* surface = nullptr;  // ARGB8888, as drawn
    bool solid = false;
    SDL_Rect opaque{};
    bool fromDisk = false;
    std::string problem;  // why the file could not be read
};

PictureCache::Made PictureCache::make(const Key& key, const RasterDiskCache* disk) {
    const auto& [file, width, height, grey, tint] = key;
    Made made;
    const std::vector<char> source = readFile(file);
    const bool useDisk = disk && !source.empty();
    if (useDisk) {
        RasterDiskCache::RowSink sink;
        sink.begin = [&](const RasterDiskCache::Raster& shape) {
            made.surface =
                SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 32, SDL_PIXELFORMAT_ARGB8888);
            made.solid = shape.solid;
            made.opaque = rectOf(shape.opaque);
            return made.surface != nullptr;
        };
        sink.rows = [&](int first, int count, const std::uint32_t* pixels) {
            const auto rowBytes = static_cast<std::size_t>(made.surface->w) * 4;
            for (int y = 0; y < count; ++y)
                std::memcpy(static_cast<Uint8*>(made.surface->pixels) + (first + y) * made.surface->pitch,
                            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(made.surface->w),
                            rowBytes);
        };
        made.fromDisk = disk->stream(diskKey(source, width, height, grey, tint), sink);
        if (made.fromDisk) return made;
        if (made.surface) SDL_FreeSurface(made.surface);
        made.surface = nullptr;
    }
    made.surface = rasteriseFile(key, source, made.solid, made.problem);
    if (!made.surface) return made;
    made.opaque = opaquePartOf(*made.surface, made.solid);
    if (useDisk)
        disk->store(diskKey(source, width, height, grey, tint),
                    rasterOf(*made.surface, made.solid, made.opaque));
    return made;
}

void PictureCache::want(const std::string& file, int width, int height, bool grey, std::uint32_t tint) {
    if (!isSvg(file)) return;
    const Key key{file, std::max(1, width), std::max(1, height), grey, tint};
    if (!entries_.count(key)) wanted_.insert(key);
}

void PictureCache::makeWanted() {
    std::vector<Key> jobs;
    for (const Key& key : wanted_)
        if (!entries_.count(key)) jobs.push_back(key);
    wanted_.clear();
    if (jobs.empty()) return;
    // The largest first: the last one to finish then is a small one.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Key& a, const Key& b) {
        return std::get<1>(a) * std::get<2>(a) > std::get<1>(b) * std::get<2>(b);
    });
    // SDL works out a few facts about the processor on first use; settled here, before threads ask.
    SDL_HasSSE2();
    SDL_SIMDGetAlignment();
    std::vector<Made> made(jobs.size());
    std::atomic<std::size_t> next{0};
    const RasterDiskCache* disk = disk_.get();
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) made[i] = make(jobs[i], disk);
    };
    const unsigned helpers =
        std::min<unsigned>(std::max(1u, std::min(kMakers, std::thread::hardware_concurrency())) - 1,
                           static_cast<unsigned>(jobs.size() - 1));
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t)
        threads.emplace_back([&work] {
            work();
            SDL_TLSCleanup();  // SDL keeps an error text per thread that asks; not freed otherwise
        });
    work();
    for (std::thread& t : threads) t.join();

    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Made& m = made[i];
        if (!m.surface) {
            if (!m.problem.empty() && reported_.insert(std::get<0>(jobs[i])).second) Log::warning(m.problem);
            keep(jobs[i], nullptr, 0, {});
            continue;
        }
        ++(m.fromDisk ? counts_.fromDisk : counts_.rasterised);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, m.surface);
        const std::size_t bytes =
            static_cast<std::size_t>(m.surface->w) * static_cast<std::size_t>(m.surface->h) * 4;
        SDL_FreeSurface(m.surface);
        if (texture) SDL_SetTextureBlendMode(texture, m.solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        keep(jobs[i], texture, texture ? bytes : 0, m.opaque);
    }
}

void PictureCache::keep(const Key& key, SDL_Texture* texture, std::size_t bytes, const SDL_Rect& opaque) {
    recent_.push_front(key);
    entries_[key] = Entry{texture, opaque, bytes, recent_.begin()};
    bytes_ += bytes;
}

SDL_Texture* PictureCache::loadFromDisk(const RasterDiskCache::Key& key, bool& solid, std::size_t& bytes,
                                        SDL_Rect& opaque) {
    SDL_Texture* texture = nullptr;
    int width = 0;
    RasterDiskCache::RowSink sink;
    sink.begin = [&](const RasterDiskCache::Raster& shape) {
        // The texture SDL_CreateTextureFromSurface would make, filled band by band as it is read.
        texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    shape.width, shape.height);
        width = shape.width;
        solid = shape.solid;
        opaque = rectOf(shape.opaque);
        bytes = static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height) * 4;
        return texture != nullptr;
    };
    sink.rows = [&](int first, int count, const std::uint32_t* pixels) {
        const SDL_Rect band{0, first, width, count};
        SDL_UpdateTexture(texture, &band, pixels, width * 4);
    };
    if (disk_->stream(key, sink)) return texture;
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
}

SDL_Texture* PictureCache::load(const Key& key, std::size_t& bytes, SDL_Rect& opaque) {
    const auto& [file, width, height, grey, tint] = key;
    const bool svg = isSvg(file);
    const std::vector<char> source = svg ? readFile(file) : std::vector<char>{};
    const bool useDisk = svg && disk_ && !source.empty();
    bool solid = false;
    SDL_Texture* texture = nullptr;
    if (useDisk) {
        texture = loadFromDisk(diskKey(source, width, height, grey, tint), solid, bytes, opaque);
        if (texture) ++counts_.fromDisk;
    }
    if (!texture) {
        SDL_Surface* native = rasterise(key, source, solid);
        if (!native) return nullptr;
        if (svg) ++counts_.rasterised;
        opaque = opaquePartOf(*native, solid);
        if (useDisk)
            disk_->store(diskKey(source, width, height, grey, tint), rasterOf(*native, solid, opaque));
        texture = SDL_CreateTextureFromSurface(&renderer_, native);
        bytes = static_cast<std::size_t>(native->w) * static_cast<std::size_t>(native->h) * 4;
        SDL_FreeSurface(native);
    }
    if (texture) SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
