#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Resources;

/// Loads animator controller files by resource path ("anim/worker" is
/// <asset root>/anim/worker.json) from the asset folder of the given resources, and keeps each
/// one, loaded or failed, so a file is read once. A session owns one and installs it in its
/// scene's AnimatorSystem, so `--assets DIR` reaches animators as it reaches everything else.
class AnimatorControllerLibrary {
  public:
    explicit AnimatorControllerLibrary(const Resources& resources) : resources_(resources) {}

    using Result = AnimatorController::ParseResult;
    /// The controller, or the errors that name the file and the place in it. Paths that
    /// `Resources::isSafePath` refuses are refused without touching the disk.
    Result load(std::string_view resourcePath);

    const std::filesystem::path& assetRoot() const;
    void clear() { cache_.clear(); }

  private:
    const Resources& resources_;
    std::filesystem::path cachedRoot_;  // what the cache was filled from; a new root empties it
    std::map<std::string, Result, std::less<>> cache_;
};

}  // namespace engine
