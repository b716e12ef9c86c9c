/*
 * Checks the mini-game's shipped assets against the real loader and resources. Each test boots its
 * own harness; one walks the template directory and builds every JSON file found there, the other
 * opens the game screen and inspects its picture list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "YangScreenHarness.h"
#include "engine/scene/SceneDump.h"
#include "minigame/YangPictures.h"

namespace {

// Returns paths without the extension, as instantiate takes them: a file a.json becomes
// templates/yang/a. The order is whatever the directory iterator gives.
std::vector<std::string> yangTemplatePaths() {
    const std::filesystem::path root = std::filesystem::path(ORCHARD_ASSET_DIR) / "templates" / "yang";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().extension() == ".json")
            paths.push_back("templates/yang/" + entry.path().stem().string());
    return paths;
}

// A misspelt or stale setting in any of the mini-game's templates is reported by the loader, and a
// later copy made from the recorded prototype must equal a build from the file.
TEST(ShippedYangTemplates, EveryTemplateLoadsCleanAndCopiesEqualABuildFromTheFile) {
    YangScreenHarness h;
    ASSERT_TRUE(h.bootGame());
    engine::Node& layer = h.scene->root().createChild("copies");
    const std::vector<std::string> paths = yangTemplatePaths();
    // Keeps the loop from passing on an empty or half-filled directory. It is a lower bound, so
    // new templates need no change here.
    EXPECT_GE(paths.size(), 11u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto first = h.loader.instantiate(path, layer);
        ASSERT_TRUE(first.ok()) << (first.errors.empty() ? "" : first.errors.front());
        auto copy = h.loader.instantiate(path, layer);
        // A new loader has no earlier build of this path to copy from, which makes its result the
        // reference for the copy.
        engine::SceneLoader fresh(h.registry, h.resources);
        auto built = fresh.instantiate(path, layer);
        ASSERT_TRUE(copy.ok() && built.ok());
        EXPECT_EQ(engine::dumpNode(*copy.root).dump(1), engine::dumpNode(*built.root).dump(1));
    }
}

TEST(ShippedYangTemplates, TheScreenHasEveryCardPictureAndEachIsDrawn) {
    YangScreenHarness h;
    ASSERT_TRUE(h.bootGame());
    Pre_YangGame* game = h.open(yang_test::document(yang_test::openRows(3), yang_test::openRows(3)));
    ASSERT_TRUE(game);
    ASSERT_EQ(game->shapeList.size(), static_cast<std::size_t>(YangPictures::count));
    for (const std::string& picture : game->shapeList)
        EXPECT_TRUE(h.resources.hasPicture(picture)) << picture;
    // std::unique only finds equal neighbours, so a sorted copy is needed; the screen's own list
    // keeps its order.
    std::vector<std::string> sorted = game->shapeList;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "no picture twice";
}

}  // namespace
