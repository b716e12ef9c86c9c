#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// A data folder of its own for one run that must not touch the player's save: made under the
/// system's temporary folder, removed with everything in it when the object goes.
class ThrowawayDataDir {
  public:
    ThrowawayDataDir() = default;
    ~ThrowawayDataDir();
    ThrowawayDataDir(const ThrowawayDataDir&) = delete;
    ThrowawayDataDir& operator=(const ThrowawayDataDir&) = delete;

    /// Makes the folder; on failure returns false with a one-line `error`.
    bool create(std::string& error);
    const std::optional<std::filesystem::path>& path() const { return path_; }

  private:
    std::optional<std::filesystem::path> path_;
};
