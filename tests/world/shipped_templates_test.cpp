#include <gtest/gtest.h>

#include <filesystem>

#include "WorldHarness.h"

// Every template file the game ships must load without an error: a misspelt or stale setting
// in any of them is reported by the loader, so this keeps the shipped files and the readers
// of their components in step.
TEST(ShippedTemplates, EveryTemplateFileLoadsClean) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    const std::filesystem::path root = ORCHARD_ASSET_DIR;
    int checked = 0;
    for (const char* folder : {"templates", "hero"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string path =
                std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
            // The screens' templates hold behaviours of the layer above; its own test loads them.
            if (path.rfind("templates/ui/", 0) == 0) continue;
            auto result = w.loader.instantiate(path, w.scene->root());
            EXPECT_TRUE(result.ok()) << path << (result.errors.empty() ? "" : ": " + result.errors.front());
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(w.loadErrors.empty()) << w.loadErrors.front();
}
