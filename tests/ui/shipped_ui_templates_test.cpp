#include <gtest/gtest.h>

#include <filesystem>

#include "UiHarness.h"
#include "engine/ui/Image.h"

// Every template of the screens loads without an error, and every picture it names is shipped:
// a stale setting or a missing picture (the "miss" square on screen) fails here.
TEST(ShippedUiTemplates, EveryTemplateLoadsCleanAndNamesOnlyShippedPictures) {
    UiHarness ui;
    ASSERT_TRUE(ui.bootClear());
    const std::filesystem::path root = std::filesystem::path(ORCHARD_ASSET_DIR) / "templates" / "ui";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "templates/ui/" + entry.path().stem().string();
        auto result = ui.loader.instantiate(path, ui.scene->root());
        ASSERT_TRUE(result.ok()) << path << (result.errors.empty() ? "" : ": " + result.errors.front());
        std::vector<engine::Image*> images;
        result.root->getComponentsInChildren<engine::Image>(images);
        for (auto* img : images) {
            if (img->sprite().empty()) continue;
            EXPECT_TRUE(ui.resources.hasPicture(img->sprite())) << path << " names " << img->sprite();
        }
        result.root->destroy();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(ui.loadErrors.empty()) << ui.loadErrors.front();
}
