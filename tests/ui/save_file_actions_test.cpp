/*
 * Taps the settings panel's export and import buttons against real files in a scratch folder and
 * reads the answers from the tips on screen. An export writes a checked file; an import needs two
 * taps within a time limit, after which the save waits in the settings store for the next start.
 * The data directory and the buttons' actions are set up before the panel opens. The last two
 * tests call the path shortening directly, without a scene.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiHarness.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/SaveTransfer.h"
#include "engine/ui/Text.h"
#include "support/SampleSave.h"
#include "ui/Tips.h"
#include "ui/setting/Pre_Setting.h"
#include "ui/setting/SaveFileActions.h"

namespace fs = std::filesystem;

namespace {

/// The settings panel of a booted game whose data directory is a scratch folder, with the save
/// buttons' actions installed as the game installs them.
class SaveFileButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from an empty folder even if an earlier process with the same id left files
        // behind. The data directory is set before the boot, and the actions are installed before
        // the panel opens, because the panel decides on opening whether its save buttons show.
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveTransfer::setDataDir(dir);
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        Config::Language::use("en");
        SaveFileActions::install();
        panel = Panels::openAs<Pre_Setting>(Pre_Setting::kTemplate);
        ASSERT_TRUE(panel);
        ui.step(20);
    }
    // The data directory is shared by the whole process, so it is let go before the folder is
    // deleted.
    void TearDown() override {
        SaveTransfer::setDataDir({});
        fs::remove_all(dir);
    }

    // Requires the button to be visible, as a player could not tap a hidden one. A failed
    // assertion leaves only this helper, and the calling test goes on.
    void tap(const char* button) {
        engine::Node* n = panel->node().find(std::string("root/main/") + button);
        ASSERT_TRUE(n && n->activeInHierarchy()) << button;
        ui.tap(*n);
    }
    // Walks depth first, a parent before its children and the children in order, leaving out empty
    // texts. The last entry is therefore the text furthest down the tree, which lastTip() takes as
    // the newest tip.
    static void collectTexts(engine::Node& n, std::vector<std::string>& out) {
        if (auto* t = n.getComponent<engine::Text>(); t && !t->text().empty()) out.push_back(t->text());
        for (std::size_t i = 0; i < n.childCount(); ++i) collectTexts(*n.child(i), out);
    }
    /// The newest tip's text.
    std::string lastTip() {
        std::vector<std::string> out;
        if (Tips* tips = Tips::instance()) collectTexts(tips->node(), out);
        return out.empty() ? std::string() : out.back();
    }
    // The presence of the key is enough; its value is not looked at.
    bool importWaiting() { return ui.services.settings.getString(SaveTransfer::kPendingKey).has_value(); }

    // Replaces an earlier file, and the temporary stream closes at the end of the statement, so
    // the text is fully written before the next tap.
    void putImportFile(const std::string& text) { std::ofstream(SaveFileActions::importFile()) << text; }

    // The process id keeps test processes running side by side out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("orchard-save-buttons-" + std::to_string(::getpid()));
    UiHarness ui;
    Pre_Setting* panel = nullptr;
};

TEST_F(SaveFileButtons, ExportWritesACheckedFileInTheExportsFolderAndSaysWhere) {
    // Both saves are written to the store first, so that the game data entry looked for below is
    // there to export.
    Data::saveUserData(false);
    Data::saveGameData(false);
    tap("btnExport");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir / "exports")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".json");
    std::string error;
    // Reads the file back through the transfer code's own check, so that an export which could not
    // be imported again fails here.
    const auto checked = SaveTransfer::checkFile(files[0], ui.services.clock.nowMs(), error);
    ASSERT_TRUE(checked) << error;
    EXPECT_TRUE(checked->entries.count(std::string(CacheKeys::CacheKeys_GameData)));
    const std::string tip = lastTip();
    EXPECT_TRUE(tip.starts_with("Save exported to ")) << tip;
    EXPECT_TRUE(tip.ends_with(files[0].filename().string())) << tip;
    EXPECT_LE(SaveFileActions::textWidth(tip), SaveFileActions::kTipWidth);
}

TEST_F(SaveFileButtons, ImportAsksForASecondTapAndOnlyThenKeepsTheFileForTheNextStart) {
    // The coin amount serves as a marker: finding 5040 in the pending entry at the end proves that
    // this file's content was kept.
    putImportFile(exportedSaveWithCoin(5040, ui.services.clock.nowMs()));
    tap("btnImport");
    EXPECT_EQ(lastTip(), "Importing replaces your progress. Tap Import save again to go on.");
    EXPECT_FALSE(importWaiting()) << "nothing is asked for before the confirmation";
    tap("btnImport");
    EXPECT_EQ(lastTip(), "Save imported: restart the game to finish.");
    ASSERT_TRUE(importWaiting());
    std::string error;
    // Takes the waiting import out of the store in place of a restart.
    const auto pending = SaveTransfer::takePending(ui.services.settings, ui.services.clock.nowMs(), error);
    ASSERT_TRUE(pending) << error;
    EXPECT_NE(std::get<std::string>(pending->entries.at(std::string(CacheKeys::CacheKeys_GameData)))
                  .find("\"coin\":5040"),
              std::string::npos);
}

TEST_F(SaveFileButtons, AConfirmationComingTooLateAsksAgain) {
    putImportFile(exportedSaveWithCoin(5040, ui.services.clock.nowMs()));
    tap("btnImport");
    // One millisecond past the limit, so the second tap counts as a first one. It starts a new
    // period, in which the third tap confirms.
    ui.services.clock.advance(SaveFileActions::kConfirmMs + 1);
    tap("btnImport");
    EXPECT_EQ(lastTip(), "Importing replaces your progress. Tap Import save again to go on.");
    EXPECT_FALSE(importWaiting());
    tap("btnImport");
    EXPECT_TRUE(importWaiting());
}

TEST_F(SaveFileButtons, AMissingOrUnusableFileIsAnsweredAtOnceAndNothingIsAskedFor) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        std::string tip;   // the start of the tip
    };
    const std::string sound = exportedSaveWithCoin(5040, ui.services.clock.nowMs());
    // Only the number changes, 5040 to 9999, so the text is still well formed but no longer what
    // was exported. The assertion after it makes sure the edit found its target.
    const std::string damaged = withCoinEdited(sound, "5040", "9999");
    ASSERT_NE(damaged, sound);
    // Two refusals are told apart: a readable export whose content was altered is damaged, while
    // text that lacks an export's form, or is cut in half, is not taken for an export at all.
    const Case cases[] = {
        {"no file", "", "To import a save, put its file at "},
        {"damaged", damaged, "import.json was not imported: the file is damaged"},
        {"not an export", "{\"coin\": 1}",
         "import.json was not imported: it is not a save exported by this game"},
        {"cut short", damaged.substr(0, damaged.size() / 2),
         "import.json was not imported: it is not a save exported by this game"},
    };
    for (const Case& c : cases) {
        // Clears the file of the case before, so that "no file" and each new text start alike.
        fs::remove(SaveFileActions::importFile());
        if (!c.text.empty()) putImportFile(c.text);
        for (int i = 0; i < 2; ++i) {  // a second tap confirms nothing either
            tap("btnImport");
            const std::string tip = lastTip();
            EXPECT_TRUE(tip.starts_with(c.tip)) << c.name << ": " << tip;
        }
        EXPECT_FALSE(importWaiting()) << c.name;
    }
    // The loop compared only the start of the tip for a missing file. Its end matters too, as the
    // file name must survive the shortening of the path.
    fs::remove(SaveFileActions::importFile());
    tap("btnImport");
    EXPECT_TRUE(lastTip().ends_with("/import.json")) << lastTip();
    // The same refusal in the other language shows that the tip's text is chosen at the tap, not
    // when the actions were installed.
    Config::Language::use("zh");
    putImportFile(damaged);
    tap("btnImport");
    EXPECT_EQ(lastTip(), "import.json未能导入：文件已损坏");
}

TEST(SaveFileActionsPath, APathInATipIsShortenedToKeepTheTipWithinItsWidth) {
    // A folder name of 40 letters, too long to keep, so only the exports folder and the file name
    // remain.
    const std::string longDir = "/home/ann/.local/share/orchard-isles/" + std::string(40, 'x');
    struct Case {
        const char* pattern;
        std::string path;
        const char* shown;
    };
    // In the second case the pattern takes 34 columns and the full path 48, which is too wide, so
    // the leading /home/ann/.local gives way to an ellipsis. The first case fits and stays whole.
    const Case cases[] = {
        {"Saved to {0}", "/home/ann/import.json", "Saved to /home/ann/import.json"},
        {"To import a save, put its file at {0}", "/home/ann/.local/share/orchard-isles/import.json",
         "To import a save, put its file at …/share/orchard-isles/import.json"},
        {"导入存档：请先把存档文件放到 {0}", "/home/ann/.local/share/orchard-isles/import.json",
         "导入存档：请先把存档文件放到 …/share/orchard-isles/import.json"},
        {"Save exported to {0}", longDir + "/exports/save-2026-12-24-1798118611821.json",
         "Save exported to …/exports/save-2026-12-24-1798118611821.json"},
    };
    for (const Case& c : cases) {
        const std::string shown = SaveFileActions::withPath(c.pattern, c.path);
        EXPECT_EQ(shown, c.shown) << c.path;
        EXPECT_LE(SaveFileActions::textWidth(shown), SaveFileActions::kTipWidth) << shown;
    }
    // Width counts columns, not bytes: a Chinese character takes two, and an accented letter one
    // although it is two bytes long.
    EXPECT_EQ(SaveFileActions::textWidth("ab"), 2u);
    EXPECT_EQ(SaveFileActions::textWidth("存档"), 4u);
    EXPECT_EQ(SaveFileActions::textWidth("é"), 1u);
}

TEST(SaveFileActionsPath, ShortPathsKeepTheirEndAndWholeCharacters) {
    struct Case {
        const char* path;
        std::size_t max;
        const char* shown;
    };
    // The limit is in bytes and the ellipsis takes 3. At 48 the kept 45 bytes fit exactly; at 44
    // the folder orchard-isles has to go as well. A name too long by itself loses its beginning:
    // with 12 bytes, "…字.json" uses 11, because one more character would need 3 and is not split.
    const Case cases[] = {
        {"/home/ann/.local/share/orchard/import.json", 44, "/home/ann/.local/share/orchard/import.json"},
        {"/home/ann/.local/share/orchard-isles/exports/save-2026-12-24-1.json", 48,
         "…/orchard-isles/exports/save-2026-12-24-1.json"},
        {"/home/ann/.local/share/orchard-isles/exports/save-2026-12-24-1.json", 44,
         "…/exports/save-2026-12-24-1.json"},
        {"/home/ann/.local/share/orchard-isles/exports/save-2026-12-24-1.json", 30,
         "…/save-2026-12-24-1.json"},
        {"/a/very-long-file-name-that-does-not-fit.json", 20, "…does-not-fit.json"},
        {"/home/安妮/存档/很长很长的文件名字.json", 40, "…/很长很长的文件名字.json"},
        {"/home/安妮/存档/很长很长的文件名字.json", 12, "…字.json"},
    };
    for (const Case& c : cases) {
        const std::string shown = SaveFileActions::shortPath(c.path, c.max);
        EXPECT_EQ(shown, c.shown) << c.path << " in " << c.max;
        EXPECT_LE(shown.size(), c.max) << c.path;
    }
}

}  // namespace
