#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Rasterised pictures kept on disk between runs, so a start does not rasterise every SVG in
/// view again. An entry is keyed by the picture file's bytes (not its name or date: an edited
/// file gets a new entry, a touched one keeps its old), the size it was drawn at, and its grey
/// look and tint. Every load checks the entry's header and a checksum of its pixels; a stale or
/// corrupt entry reads as missing and is removed, and the caller rasterises and stores it anew.
/// Entries are written to a temporary file and renamed into place, so a crash or a second
/// running game never leaves half an entry under the real name.
class RasterDiskCache {
  public:
    /// What a picture was made from and how.
    struct Key {
        std::string_view source;  // the picture file's bytes
        int width = 0;            // 0 × 0: the picture's own size (an entry holding only its size)
        int height = 0;
        bool grey = false;
        std::uint32_t tint = 0xffffffffu;
    };
    /// A rect of whole pixels inside a raster.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Area&) const = default;
    };
    /// Pixels in the renderer's native 32-bit format, row after row without padding.
    struct Raster {
        int width = 0;
        int height = 0;
        bool solid = false;  // covers its whole rect: drawn without blending
        Area opaque;         // a part of it every pixel of which is opaque (empty: none known)
        std::vector<std::uint32_t> pixels;
    };

    /// Takes an entry's pixels as they are read, in bands of whole rows, so they can go straight
    /// into a texture instead of into a copy of the whole picture first.
    struct RowSink {
        /// The entry's size and look (`pixels` empty), before any row; false gives the load up.
        std::function<bool(const Raster& shape)> begin;
        /// Rows `first` to `first + count - 1`, each `width` pixels without padding.
        std::function<void(int first, int count, const std::uint32_t* pixels)> rows;
    };

    /// Bumped whenever what is rasterised for a key changes (the rasteriser, the format, the
    /// checksum).
    static constexpr std::uint32_t kFormatVersion = 2;
    static constexpr const char* kFolder = "pictures";

    explicit RasterDiskCache(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }
    /// The entry for `key`; none when there is none or it is stale or corrupt (then it is removed).
    std::optional<Raster> load(const Key& key) const;
    /// The same check, handing the pixels to `sink` band by band while they are read (an entry of
    /// the picture's own size only calls `begin`). False when there is no good entry; rows already
    /// handed over then belong to a stale or corrupt entry and must be dropped.
    bool stream(const Key& key, const RowSink& sink) const;
    /// Writes the entry; false (and nothing left behind) when the disk refuses.
    bool store(const Key& key, const Raster& raster) const;
    /// The file an entry for `key` lives in.
    std::filesystem::path entryPath(const Key& key) const;

    /// What the choice of the user's cache folder depends on.
    struct Inputs {
        std::optional<std::string> override;  // ORCHARD_CACHE_DIR: a folder, or "off"
        std::optional<std::string> xdgCacheHome;
        std::optional<std::string> home;
    };
    static Inputs fromEnvironment();
    /// `<override>`, else $XDG_CACHE_HOME/orchard-isles, else ~/.cache/orchard-isles, with the
    /// pictures folder below; none when the override says "off" or nothing can be named.
    static std::optional<std::filesystem::path> choose(const Inputs& inputs);

    /// A 64-bit digest of bytes (four interleaved FNV-1a lanes over words, so it runs at memory
    /// speed); also names entries.
    static std::uint64_t digest(const void* data, std::size_t size, std::uint64_t seed = 0);

    /// The same digest over bytes given piece by piece: `add` in any pieces, then `value`.
    class Digest {
      public:
        explicit Digest(std::uint64_t seed = 0);
        void add(const void* data, std::size_t size);
        std::uint64_t value() const;

      private:
        static constexpr std::size_t kBlock = 32;
        void block(const unsigned char* bytes);

        std::uint64_t seed_;
        std::uint64_t lanes_[4];
        unsigned char pending_[kBlock];
        std::size_t pendingSize_ = 0;
        std::uint64_t total_ = 0;
    };

  private:
    std::filesystem::path directory_;
};

}  // namespace engine
