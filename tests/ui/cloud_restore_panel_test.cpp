/*
 * Checks the panel that sets a cloud save beside the local one, on a freshly booted game. The
 * fixture offers a fixed copy and steps 20 frames; the tests then read both texts or tap one
 * button. The pending key in the settings tells the choices apart: it is there after the cloud
 * save was chosen and absent otherwise.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "cloud/CloudRestore.h"
#include "data/Data.h"
#include "ui/UiView.h"
#include "ui/cloud/Pre_CloudRestore.h"

namespace {

CloudRestore::CloudCopy cloudCopy() {
    CloudRestore::CloudCopy copy;
    copy.uid = "other";
    copy.gameData = R"({"level":5,"coin":123456,"islandList":[{"id":1},{"id":2},{"id":3}]})";
    // Repeats what the JSON holds, so the expected text is the same whichever of the two it is
    // built from.
    copy.progress = {5, 123456, 3};
    return copy;
}

class CloudRestorePanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        panel = Pre_CloudRestore::offer(cloudCopy());
        // A fatal failure here skips the test body, so the tests use `panel` unchecked.
        ASSERT_TRUE(panel);
        ui.step(20);
    }
    std::string shown(const char* path) { return ui::textOf(panel->node().find(path)->handle()); }

    UiHarness ui;
    Pre_CloudRestore* panel = nullptr;
};

}  // namespace

TEST_F(CloudRestorePanel, ShowsBothProgressesAndChangesNothingUntilChosen) {
    EXPECT_EQ(shown("root/cloudBox/txt"), Pre_CloudRestore::describe({5, 123456, 3}));
    EXPECT_EQ(shown("root/localBox/txt"), Pre_CloudRestore::describe(CloudRestore::localProgress()));
    EXPECT_NE(shown("root/cloudBox/txt").find("Lv.5"), std::string::npos);
    EXPECT_NE(shown("root/cloudBox/txt").find("3 islands"), std::string::npos);
    EXPECT_FALSE(ui.services.settings.has(CloudRestore::kPendingKey));
}

TEST_F(CloudRestorePanel, KeepingClosesWithoutTouchingTheSave) {
    ui.tap(*panel->node().find("root/btnKeep"));
    ui.step(20);
    EXPECT_FALSE(Panels::find(Pre_CloudRestore::kTemplate));
    EXPECT_FALSE(ui.services.settings.has(CloudRestore::kPendingKey));
}

TEST_F(CloudRestorePanel, UsingTheCloudSaveKeepsItForTheNextStart) {
    const double coin = Data::gameData.coin;
    ui.tap(*panel->node().find("root/btnUse"));
    ui.step(20);
    EXPECT_FALSE(Panels::find(Pre_CloudRestore::kTemplate));
    EXPECT_TRUE(ui.services.settings.has(CloudRestore::kPendingKey));
    EXPECT_EQ(Data::gameData.coin, coin) << "the running game is left alone";
}
