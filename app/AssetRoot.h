#pragma once

#include <filesystem>

/// Where the game's assets are: beside the executable as installed (`<prefix>/bin/orchard` reads
/// `<prefix>/share/orchard-isles/`), so an installed game can be moved as a whole; else the source
/// tree's asset folder the build was made from, for developers running from the build tree.
std::filesystem::path defaultAssetRoot();

/// The same choice for an executable at `executable`; `fallback` when nothing is installed beside it.
std::filesystem::path assetRootBeside(const std::filesystem::path& executable,
                                      const std::filesystem::path& fallback);
