#pragma once

#include <memory>

#include "engine/resources/RasterDiskCache.h"

/// The disk cache of rasterised pictures for a run: the user's cache folder (ORCHARD_CACHE_DIR,
/// else XDG_CACHE_HOME, else ~/.cache) for a window; for a headless run only the folder that
/// ORCHARD_CACHE_DIR names, so tests and scripted runs never write the user's cache. None when
/// ORCHARD_CACHE_DIR is "off" or no folder can be named.
std::shared_ptr<const engine::RasterDiskCache> pictureDiskCache(bool windowed);
