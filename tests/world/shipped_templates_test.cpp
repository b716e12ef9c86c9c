#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WorldHarness.h"
#include "engine/scene/SceneDump.h"

namespace {

std::vector<std::string> shippedTemplatePaths() {
    const std::filesystem::path root = ORCHARD_ASSET_DIR;
    std::vector<std::string> paths;
    for (const char* folder : {"templates", "hero"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.path().extension() == ".json")
                paths.push_back(
                    std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    // The screens' and the mini-game's templates hold behaviours of the layers above; their own
    // tests load them.
    std::erase_if(paths, [](const std::string& path) {
        return path.starts_with("templates/ui/") || path.starts_with("templates/minigame/");
    });
    return paths;
}

}  // namespace

// Every template file the game ships must load without an error: a misspelt or stale setting
// in any of them is reported by the loader, so this keeps the shipped files and the readers
// of their components in step.
TEST(ShippedTemplates, EveryTemplateFileLoadsClean) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    std::vector<std::string> paths = shippedTemplatePaths();
    EXPECT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        auto result = w.loader.instantiate(path, w.scene->root());
        EXPECT_TRUE(result.ok()) << path << (result.errors.empty() ? "" : ": " + result.errors.front());
    }
    EXPECT_TRUE(w.loadErrors.empty()) << w.loadErrors.front();
}

// Later copies of a template are made from the prototype its first use recorded; each must be
// what a build from the file gives.
TEST(ShippedTemplates, CopiesEqualABuildFromTheFile) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    engine::Node& layer = w.scene->root().createChild("copies");
    for (const std::string& path : shippedTemplatePaths()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(w.loader.instantiate(path, layer).ok());
        auto copy = w.loader.instantiate(path, layer);
        engine::SceneLoader fresh(w.registry, w.resources);
        auto built = fresh.instantiate(path, layer);
        ASSERT_TRUE(copy.ok() && built.ok());
        EXPECT_EQ(engine::dumpNode(*copy.root).dump(1), engine::dumpNode(*built.root).dump(1));
    }
}
