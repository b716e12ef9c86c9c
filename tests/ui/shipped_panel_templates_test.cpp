#include <gtest/gtest.h>

#include <filesystem>

#include "ui/PanelRegistration.h"
#include "world/WorldHarness.h"

// Every panel template must load without an error, so the shipped files and the readers of
// their components stay in step.
TEST(ShippedPanelTemplates, EveryPanelTemplateLoadsClean) {
    WorldHarness w;
    registerPanelComponents(w.registry);
    ASSERT_TRUE(w.loadScene("scenes/main"));
    const std::filesystem::path root = ORCHARD_ASSET_DIR;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "templates" / "ui")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        auto result = w.loader.instantiate(path, w.scene->root());
        EXPECT_TRUE(result.ok()) << path << (result.errors.empty() ? "" : ": " + result.errors.front());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
