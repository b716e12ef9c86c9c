/*
 * Decides from the environment whether a run gets a disk cache; null means none.
 */
#include "app/display/PictureDiskCache.h"

std::shared_ptr<const engine::RasterDiskCache> pictureDiskCache(bool windowed) {
    engine::RasterDiskCache::Inputs inputs = engine::RasterDiskCache::fromEnvironment();
    // Returns before choose can fall back to the user's own folder.
    if (!windowed && !inputs.override) return nullptr;
    auto folder = engine::RasterDiskCache::choose(inputs);
    if (!folder) return nullptr;
    return std::make_shared<const engine::RasterDiskCache>(*folder);
}
