#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

/// Loads animator controller files by resource path ("anim/worker" is
/// <asset root>/anim/worker.json) and keeps each one, loaded or failed, so a file is read once.
class AnimatorControllerLibrary {
  public:
    explicit AnimatorControllerLibrary(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

    /// The library scene files load through; its root is the game's asset folder until the app
    /// points it elsewhere.
    static AnimatorControllerLibrary& shared();

    using Result = AnimatorController::ParseResult;
    /// The controller, or the errors that name the file and the place in it. Paths that are
    /// absolute or climb with ".." are refused without touching the disk.
    Result load(std::string_view resourcePath);

    const std::filesystem::path& assetRoot() const { return root_; }
    /// Changes the root and forgets everything loaded.
    void setAssetRoot(std::filesystem::path root);
    void clear() { cache_.clear(); }

  private:
    std::filesystem::path root_;
    std::map<std::string, Result, std::less<>> cache_;
};

}  // namespace engine
