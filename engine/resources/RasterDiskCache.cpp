/*
 * Stores pixel rasters in one file per key and reads them back. Storing writes a header and the
 * pixels to a temporary file and renames it into place. Streaming finds the file by a digest of
 * the key, checks its header against that key, hands over the rows in bands and compares the pixel
 * digest at the end; loading collects those rows in memory. A file that fails a check is deleted
 * and reads as a miss. A key of width and height 0 keeps only the raster's shape, without pixels.
 */
#include "engine/resources/RasterDiskCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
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
    std::int32_t opaqueX;
    std::int32_t opaqueY;
    std::int32_t opaqueWidth;
    std::int32_t opaqueHeight;
    // The eight 4-byte fields from width on fill 32 bytes, so pixelDigest starts at offset 72 with
    // no hidden padding before it.
    std::uint32_t reserved;
    std::uint64_t pixelDigest;
};
static_assert(sizeof(Header) == 80, "the entry header is a file format");

/// Inside the raster, or empty.
bool fits(const RasterDiskCache::Area& a, int width, int height) {
    if (a.width == 0 && a.height == 0 && a.x == 0 && a.y == 0) return true;
    // Written as a difference so that huge numbers from a damaged file cannot overflow. In a
    // raster 100 wide, an area at x 90 may be 10 wide at most.
    return a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 && a.width <= width - a.x &&
           a.height <= height - a.y;
}

// Fills in the key's part and leaves the rest zero, so equal keys give equal bytes for entryPath
// to hash. It digests the whole source on every call.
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

// The file name is only a 64-bit digest, so two keys could share one; comparing the fields tells
// them apart. Shape and pixel digest are left out, as a key does not know them.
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

namespace {
constexpr std::uint64_t kPrime = 0x100000001b3ull;
constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;

std::uint64_t mixWord(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * kPrime;
    return h ^ (h >> 29);
}
}  // namespace

RasterDiskCache::Digest::Digest(std::uint64_t seed) : seed_(seed) {
    // Lanes start apart, so equal words in different lanes do not cancel out.
    for (std::uint64_t i = 0; i < 4; ++i) lanes_[i] = mixWord(kOffset ^ seed, i + 1);
}

void RasterDiskCache::Digest::block(const unsigned char* bytes) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
        std::uint64_t word;
        std::memcpy(&word, bytes + lane * 8, 8);
        lanes_[lane] = mixWord(lanes_[lane], word);
    }
}

// Gives the same digest however the data is split, which stream relies on: store digests all
// pixels at once, stream band by band. With the 32 bytes that block reads, adding 20 and then 50
// bytes completes one block with 12, runs another 32 and keeps 6 pending.
void RasterDiskCache::Digest::add(const void* data, std::size_t size) {
    if (size == 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    total_ += size;
    if (pendingSize_) {
        const std::size_t take = std::min(size, kBlock - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes, take);
        pendingSize_ += take;
        bytes += take;
        size -= take;
        if (pendingSize_ < kBlock) return;
        block(pending_);
        pendingSize_ = 0;
    }
    for (; size >= kBlock; bytes += kBlock, size -= kBlock) block(bytes);
    std::memcpy(pending_, bytes, size);
    pendingSize_ = size;
}

// Works on a copy of the state, so adding may go on afterwards. The total length is mixed in after
// the last bytes.
std::uint64_t RasterDiskCache::Digest::value() const {
    std::uint64_t h = kOffset ^ seed_;
    for (std::uint64_t lane : lanes_) h = mixWord(h, lane);
    for (std::size_t i = 0; i < pendingSize_; ++i) h = (h ^ pending_[i]) * kPrime;
    h ^= total_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

std::uint64_t RasterDiskCache::digest(const void* data, std::size_t size, std::uint64_t seed) {
    Digest d(seed);
    d.add(data, size);
    return d.value();
}

std::filesystem::path RasterDiskCache::entryPath(const Key& key) const {
    const Header h = headerFor(key);
    const std::uint64_t name = digest(&h, sizeof h);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx.px", static_cast<unsigned long long>(name));
    return directory_ / text;
}

std::optional<RasterDiskCache::Raster> RasterDiskCache::load(const Key& key) const {
    Raster raster;
    RowSink sink;
    sink.begin = [&](const Raster& shape) {
        raster = shape;
        // Sized before any row arrives, since the rows callback copies straight into it.
        if (key.width != 0 || key.height != 0)
            raster.pixels.resize(static_cast<std::size_t>(shape.width) *
                                 static_cast<std::size_t>(shape.height));
        return true;
    };
    sink.rows = [&](int first, int count, const std::uint32_t* pixels) {
        const auto width = static_cast<std::size_t>(raster.width);
        std::copy_n(
            pixels, width * static_cast<std::size_t>(count),
            raster.pixels.begin() + static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(first)));
    };
    if (!stream(key, sink)) return std::nullopt;
    return raster;
}

// May return false after begin and some rows have been delivered, because the digest is known only
// at the end; the caller must then discard what it got, as load does.
bool RasterDiskCache::stream(const Key& key, const RowSink& sink) const {
    constexpr std::size_t kBandBytes = 256u << 10;  // stays in the processor's cache between read and use
    const std::filesystem::path file = entryPath(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    auto reject = [&] {
        // Closed first, as Windows does not normally delete an open file.
        in.close();
        removeQuietly(file);
        return false;
    };
    Header stored{};
    if (!in.read(reinterpret_cast<char*>(&stored), sizeof stored)) return reject();
    if (!sameKey(stored, headerFor(key))) return reject();
    const bool sizeOnly = key.width == 0 && key.height == 0;
    // Checked before these numbers size a buffer.
    if (stored.width <= 0 || stored.height <= 0 || stored.width > kLargestSide ||
        stored.height > kLargestSide)
        return reject();
    if (!sizeOnly && (stored.width != key.width || stored.height != key.height)) return reject();
    Raster shape;
    shape.width = stored.width;
    shape.height = stored.height;
    shape.solid = stored.solid != 0;
    shape.opaque = {stored.opaqueX, stored.opaqueY, stored.opaqueWidth, stored.opaqueHeight};
    if (!fits(shape.opaque, shape.width, shape.height)) return reject();
    // A refusal by the receiver says nothing about the file, so it is kept.
    if (!sink.begin(shape)) return false;
    Digest pixels;
    if (!sizeOnly) {
        const auto width = static_cast<std::size_t>(stored.width);
        // A row of 100 pixels takes 400 bytes, so 655 rows fit a band; a raster 1000 rows high
        // arrives as 655 and then 345.
        const int bandRows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / (width * 4)));
        const std::unique_ptr<std::uint32_t[]> band(
            new std::uint32_t[width * static_cast<std::size_t>(bandRows)]);
        for (int first = 0; first < stored.height; first += bandRows) {
            const int count = std::min(bandRows, stored.height - first);
            const std::size_t bytes = width * static_cast<std::size_t>(count) * sizeof(std::uint32_t);
            if (!in.read(reinterpret_cast<char*>(band.get()), static_cast<std::streamsize>(bytes)))
                return reject();
            pixels.add(band.get(), bytes);
            sink.rows(first, count, band.get());
        }
    }
    if (in.peek() != std::char_traits<char>::eof()) return reject();  // longer than its header says
    if (pixels.value() != stored.pixelDigest) return reject();
    return true;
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
    // Refuses an area that stream would reject later.
    if (!fits(raster.opaque, raster.width, raster.height)) return false;
    h.opaqueX = raster.opaque.x;
    h.opaqueY = raster.opaque.y;
    h.opaqueWidth = raster.opaque.width;
    h.opaqueHeight = raster.opaque.height;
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
        // Closing flushes the buffer, so a full disk shows in the stream state before the file is
        // renamed.
        out.close();
        if (!out) {
            removeQuietly(temporary);
            return false;
        }
    }
    // The temporary file lies in the same folder, so this is a rename and no copy: a reader finds
    // the earlier entry or the complete new one.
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
    // Takes the place of a missing HOME, so choose puts its .cache folder below it.
    if (!inputs.home) inputs.home = env("LOCALAPPDATA");
#endif
    return inputs;
}

// Tries the override, then the XDG folder, then the home folder; none at all, or an override of
// "off", means no cache folder. A home of /home/me alone gives /home/me/.cache/orchard-isles with
// kFolder below it, while an override gets kFolder only.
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
