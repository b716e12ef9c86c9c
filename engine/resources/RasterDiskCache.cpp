#include "engine/resources/RasterDiskCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[4] = {'O', 'I', 'P', 'X'};
constexpr int kLargestSide = 16384;

/// The entry file's header; pixels follow it. Native byte order: the cache never leaves the machine.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t sourceDigest;
    std::uint64_t sourceSize;
    std::int32_t keyWidth;
    std::int32_t keyHeight;
    std::uint32_t grey;
    std::uint32_t tint;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t solid;
    std::uint32_t reserved;
    std::uint64_t pixelDigest;
};

Header headerFor(const RasterDiskCache::Key& key) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = RasterDiskCache::kFormatVersion;
    h.sourceDigest = RasterDiskCache::digest(key.source.data(), key.source.size());
    h.sourceSize = key.source.size();
    h.keyWidth = key.width;
    h.keyHeight = key.height;
    h.grey = key.grey ? 1 : 0;
    h.tint = key.tint;
    return h;
}

bool sameKey(const Header& a, const Header& b) {
    return std::memcmp(a.magic, b.magic, sizeof a.magic) == 0 && a.version == b.version &&
           a.sourceDigest == b.sourceDigest && a.sourceSize == b.sourceSize && a.keyWidth == b.keyWidth &&
           a.keyHeight == b.keyHeight && a.grey == b.grey && a.tint == b.tint;
}

std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

void removeQuietly(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::uint64_t RasterDiskCache::digest(const void* data, std::size_t size, std::uint64_t seed) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t h = 0xcbf29ce484222325ull ^ seed;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
    h ^= size;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

std::filesystem::path RasterDiskCache::entryPath(const Key& key) const {
    const Header h = headerFor(key);
    const std::uint64_t name = digest(&h, sizeof h);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx.px", static_cast<unsigned long long>(name));
    return directory_ / text;
}

std::optional<RasterDiskCache::Raster> RasterDiskCache::load(const Key& key) const {
    const std::filesystem::path file = entryPath(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    auto reject = [&]() -> std::optional<Raster> {
        in.close();
        removeQuietly(file);
        return std::nullopt;
    };
    Header stored{};
    if (!in.read(reinterpret_cast<char*>(&stored), sizeof stored)) return reject();
    if (!sameKey(stored, headerFor(key))) return reject();
    const bool sizeOnly = key.width == 0 && key.height == 0;
    if (stored.width <= 0 || stored.height <= 0 || stored.width > kLargestSide ||
        stored.height > kLargestSide)
        return reject();
    if (!sizeOnly && (stored.width != key.width || stored.height != key.height)) return reject();
    Raster raster;
    raster.width = stored.width;
    raster.height = stored.height;
    raster.solid = stored.solid != 0;
    if (!sizeOnly) {
        raster.pixels.resize(static_cast<std::size_t>(raster.width) *
                             static_cast<std::size_t>(raster.height));
        const auto bytes = static_cast<std::streamsize>(raster.pixels.size() * sizeof(std::uint32_t));
        if (!in.read(reinterpret_cast<char*>(raster.pixels.data()), bytes)) return reject();
    }
    if (in.peek() != std::char_traits<char>::eof()) return reject();  // longer than its header says
    const std::uint64_t pixels = digest(raster.pixels.data(), raster.pixels.size() * sizeof(std::uint32_t));
    if (pixels != stored.pixelDigest) return reject();
    return raster;
}

bool RasterDiskCache::store(const Key& key, const Raster& raster) const {
    const bool sizeOnly = key.width == 0 && key.height == 0;
    const std::size_t count = static_cast<std::size_t>(std::max(raster.width, 0)) *
                              static_cast<std::size_t>(std::max(raster.height, 0));
    if (raster.width <= 0 || raster.height <= 0 || (!sizeOnly && raster.pixels.size() != count)) return false;
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) return false;
    Header h = headerFor(key);
    h.width = raster.width;
    h.height = raster.height;
    h.solid = raster.solid ? 1 : 0;
    const std::size_t pixelBytes = sizeOnly ? 0 : raster.pixels.size() * sizeof(std::uint32_t);
    h.pixelDigest = digest(raster.pixels.data(), pixelBytes);

    const std::filesystem::path file = entryPath(key);
    // A name of its own per writer, so two games storing the same entry do not mix their bytes.
    std::random_device entropy;
    const std::filesystem::path temporary =
        file.string() + "." + std::to_string(entropy()) + std::to_string(entropy()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        if (pixelBytes)
            out.write(reinterpret_cast<const char*>(raster.pixels.data()),
                      static_cast<std::streamsize>(pixelBytes));
        out.close();
        if (!out) {
            removeQuietly(temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        removeQuietly(temporary);
        return false;
    }
    return true;
}

RasterDiskCache::Inputs RasterDiskCache::fromEnvironment() {
    Inputs inputs;
    inputs.override = env("ORCHARD_CACHE_DIR");
    inputs.xdgCacheHome = env("XDG_CACHE_HOME");
    inputs.home = env("HOME");
#if defined(_WIN32)
    if (!inputs.home) inputs.home = env("LOCALAPPDATA");
#endif
    return inputs;
}

std::optional<std::filesystem::path> RasterDiskCache::choose(const Inputs& inputs) {
    constexpr const char* kAppFolder = "orchard-isles";
    if (inputs.override) {
        if (*inputs.override == "off") return std::nullopt;
        return std::filesystem::path(*inputs.override) / kFolder;
    }
    // The base directory rules ask to ignore a relative XDG_CACHE_HOME.
    if (inputs.xdgCacheHome && std::filesystem::path(*inputs.xdgCacheHome).is_absolute())
        return std::filesystem::path(*inputs.xdgCacheHome) / kAppFolder / kFolder;
    if (inputs.home && !inputs.home->empty())
        return std::filesystem::path(*inputs.home) / ".cache" / kAppFolder / kFolder;
    return std::nullopt;
}

}  // namespace engine
