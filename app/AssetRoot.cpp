/*
 * Picks the asset folder: the installed one next to the running executable if that directory
 * exists, otherwise the fallback compiled into the build.
 */
#include "app/AssetRoot.h"

#include <system_error>

#ifndef ORCHARD_INSTALLED_ASSETS_FROM_BIN
#define ORCHARD_INSTALLED_ASSETS_FROM_BIN "../share/orchard-isles"
#endif

std::filesystem::path assetRootBeside(const std::filesystem::path& executable,
                                      const std::filesystem::path& fallback) {
    if (executable.empty()) return fallback;
    std::error_code ec;
    // An executable at /opt/game/bin/orchard gives /opt/game/share/orchard-isles with the default
    // define; normalising removes the "..".
    const std::filesystem::path installed =
        (executable.parent_path() / ORCHARD_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
    // The error-code overload turns a path that cannot be examined into the fallback instead of an
    // exception.
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return fallback;
}

std::filesystem::path defaultAssetRoot() {
    std::error_code ec;
    // Linux names the running executable here, whatever the working folder or argv[0] say.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return assetRootBeside(ec ? std::filesystem::path() : executable, ORCHARD_ASSET_DIR);
}
