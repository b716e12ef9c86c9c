/*
 * Checks how the asset folder is chosen from the executable's path: share/orchard-isles beside the
 * bin folder if it is there, else the given fallback.
 */
#include "app/AssetRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledAssetRoot, AnExecutableFindsTheAssetsInstalledBesideItElseTheFallback) {
    ScratchDir dir("orchard-asset-root");
    const fs::path prefix = fs::path(dir.path()) / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "orchard-isles");
    // Has a bin folder but no share folder beside it. No executable is created in either tree, so
    // the folders alone decide.
    fs::create_directories(fs::path(dir.path()) / "bare" / "bin");
    // Returned as given, without having to exist.
    const fs::path fallback = "/source/assets";
    struct Case {
        const char* name;
        fs::path executable;
        fs::path expected;
    };
    const Case cases[] = {
        {"installed", prefix / "bin" / "orchard", prefix / "share" / "orchard-isles"},
        {"nothing installed beside it", fs::path(dir.path()) / "bare" / "bin" / "orchard", fallback},
        {"unknown executable", fs::path(), fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assetRootBeside(c.executable, fallback), c.expected);
    }
}

TEST(InstalledAssetRoot, TheBuildTreeFallsBackToTheSourceAssets) {
    // ORCHARD_ASSET_DIR is a macro fixed when the test is built.
    EXPECT_EQ(defaultAssetRoot(), fs::path(ORCHARD_ASSET_DIR))
        << "nothing is installed beside the test program";
}

}  // namespace
