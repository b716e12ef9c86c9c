#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace engine {

/// Finds the game's files by resource path: a path below the asset folder without its
/// extension ("templates/Pre_Worker", and for pictures "island/icon/3" below images/).
/// Pictures are not decoded here; this answers which file to draw and whether it exists.
/// Main thread only.
class Resources {
  public:
    explicit Resources(std::filesystem::path assetRoot = ORCHARD_ASSET_DIR);

    const std::filesystem::path& assetRoot() const { return root_; }
    /// Points at another asset folder and forgets everything cached.
    void setAssetRoot(std::filesystem::path root);
    void clearCache();

    /// Relative, "/"-separated, no empty, "." or ".." segments, no backslash or drive colon:
    /// outside input never reaches a file outside the asset folder.
    static bool isSafePath(std::string_view resourcePath);

    /// The parsed JSON file `<root>/<resourcePath>.json`, cached by path. On failure returns
    /// nullptr and sets `error` to a line naming the file ("templates/X.json: file not found").
    std::shared_ptr<const nlohmann::json> json(std::string_view resourcePath, std::string& error);
    /// Whether `<root>/<resourcePath>.json` exists (false for an unsafe path).
    bool hasJson(std::string_view resourcePath);

    /// Whether `images/<spritePath>.svg` or `.png` exists.
    bool hasPicture(std::string_view spritePath);
    /// The file to draw for a sprite path; the "miss" picture for a missing or unsafe path, with
    /// one warning per path.
    std::string picturePath(std::string_view spritePath);
    std::string missPicturePath() const;

  private:
    /// Empty when missing or unsafe.
    const std::string& resolvePicture(std::string_view spritePath);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsonCache_;
    std::unordered_map<std::string, std::string> pictureCache_;
    std::unordered_set<std::string> warnedMissing_;
};

}  // namespace engine
