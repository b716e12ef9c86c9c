#pragma once

#include <cstdint>
#include <filesystem>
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
    /// Pixels in the renderer's native 32-bit format, row after row without padding.
    struct Raster {
        int width = 0;
        int height = 0;
        bool solid = false;  // covers its whole rect: drawn without blending
        std::vector<std::uint32_t> pixels;
    };

    /// Bumped whenever what is rasterised for a key changes (the rasteriser, the format).
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr const char* kFolder = "pictures";

    explicit RasterDiskCache(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }
    /// The entry for `key`; none when there is none or it is stale or corrupt (then it is removed).
    std::optional<Raster> load(const Key& key) const;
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

    /// A 64-bit digest of bytes (FNV-1a over words); also names entries.
    static std::uint64_t digest(const void* data, std::size_t size, std::uint64_t seed = 0);

  private:
    std::filesystem::path directory_;
};

}  // namespace engine
