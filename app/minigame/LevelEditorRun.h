#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct LevelEditorOptions {
    /// The document to edit; by default "Config/yanConfig.json" in the data folder.
    std::optional<std::string> file;
    std::filesystem::path assetDir;
    std::optional<std::filesystem::path> dataDir;
    /// Offscreen: the editor after `seconds` drawn to this PNG, no window needed.
    std::optional<std::string> screenshot;
    double seconds = 1;
};

/// `--level-editor [FILE]`: the mini-game's level editor in a window (or, with a screenshot,
/// offscreen). A file that does not exist yet starts from the shipped levels. Returns the exit code.
int runLevelEditor(const LevelEditorOptions& options);
