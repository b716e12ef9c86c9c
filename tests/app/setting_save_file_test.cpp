/*
 * Plays the game as a separate process through its settings panel, then judges each run by what it
 * left in the data directory. Each test writes an input script, waits for the process to exit, and
 * only then opens the save database and lists the exports and backups folders. An import spans two
 * runs: the first leaves it pending in the save database, and the next start on the same directory
 * puts it in place of the save. The fixture keeps the script in a scratch directory of its own,
 * apart from the player's data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "app/AssetRoot.h"
#include "config/Config.h"
#include "data/SaveTransfer.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/SampleSave.h"
#include "ui/setting/SaveFileActions.h"

namespace fs = std::filesystem;

namespace {

// The balance alone tells the two saves apart, so this has to stay well above what a few seconds
// of play on a fresh save can earn.
constexpr double kImportedCoin = 987654;

/// A data directory played by the real game: each run a script over the settings panel's save
/// buttons, as a player would tap them.
class SettingSaveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Exports are checked against the configuration the game plays with.
        auto config = Config::loadAsset("config/config.json", defaultAssetRoot().string());
        // The message is evaluated only when the assertion fails, so front() is not called on an
        // empty error list.
        ASSERT_TRUE(config.ok()) << config.errors.front();
        Config::publish(std::move(config.root));
    }

    /// Runs `steps` after opening the settings panel; the game exits when they are done.
    GameProcessResult play(const std::string& steps) {
        const std::string script =
            files.write("s.txt", "wait 1\ntap **/Pre_Home/top/btnSetting\nwait 1\n" + steps);
        return runGame(
            {"--headless", "--skip-tutorial", "--seed", "1", "--data-dir", data.path(), "--script", script});
    }
    double storedCoin() { return coinInSave(fs::path(data.path()) / "save.db"); }
    // A store that cannot be opened also counts as no import waiting, so the tests read the
    // balance from the same database as well.
    bool importWaiting() {
        auto opened = engine::SqliteSettingsStore::open(fs::path(data.path()) / "save.db");
        return opened.store && opened.store->getString(SaveTransfer::kPendingKey).has_value();
    }
    // The error code makes a folder that does not exist give an empty list instead of throwing.
    std::vector<fs::path> filesIn(const char* folder) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::path(data.path()) / folder, ec))
            found.push_back(entry.path());
        return found;
    }
    static std::int64_t nowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    std::string importFile() const { return data.path() + "/" + SaveFileActions::kImportFileName; }

    ScratchDir data{"orchard-panel-save"}, files{"orchard-panel-script"};
};

// Each tip is looked at while it is up, and the next tap waits until it has gone.
constexpr const char* kTip = "wait 0.3\nexpect **/Com_TipText/txt text ";
// Begins with the line break that ends the wording appended after kTip, so the two are used as a
// pair around the expected text.
constexpr const char* kTipGone = "\nwait 2.5\n";

TEST_F(SettingSaveFile, ExportsAFileThenImportsOneThatTheNextStartPlays) {
    GameProcessResult run =
        play(std::string("tap **/Pre_Setting/root/main/btnImport\n") + kTip +
             SaveFileActions::withPath("To import a save, put its file at {0}", importFile()) + kTipGone +
             "tap **/Pre_Setting/root/main/btnExport\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const auto exports = filesIn("exports");
    ASSERT_EQ(exports.size(), 1u);
    std::string error;
    EXPECT_TRUE(SaveTransfer::checkFile(exports[0], nowMs(), error)) << error;
    const double playedCoin = storedCoin();
    ASSERT_GE(playedCoin, 0);
    // If play had already earned this much, the comparisons after the import would prove nothing.
    ASSERT_LT(playedCoin, kImportedCoin);

    // The file is put in place only now, because the first run had to meet the import button
    // without one.
    data.write(SaveFileActions::kImportFileName, exportedSaveWithCoin(kImportedCoin, nowMs()));
    // The first tap only warns and the second confirms. They are about 2.8 seconds apart (0.3
    // before the look, 2.5 after it), so the confirmation has to stay open at least that long.
    run = play(std::string("tap **/Pre_Setting/root/main/btnImport\n") + kTip +
               "Importing replaces your progress. Tap Import save again to go on." + kTipGone +
               "tap **/Pre_Setting/root/main/btnImport\n" + kTip +
               "Save imported: restart the game to finish.\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_LT(storedCoin(), kImportedCoin) << "the running game keeps its own progress until it restarts";
    EXPECT_TRUE(importWaiting());

    run = runGame({"--headless", "--seconds", "1", "--data-dir", data.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // At least, not exactly: the imported save is played for a second and may earn more.
    EXPECT_GE(storedCoin(), kImportedCoin) << "the second start plays the imported save";
    EXPECT_FALSE(importWaiting());
    const auto backups = filesIn("backups");
    EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [](const fs::path& f) {
        return f.filename().string().starts_with("before-import-");
    })) << "the replaced save is kept";
}

TEST_F(SettingSaveFile, ADamagedImportIsRefusedAndChangesNothing) {
    const std::string damaged = withCoinEdited(exportedSaveWithCoin(5040, nowMs()), "5040", "987654");
    data.write(SaveFileActions::kImportFileName, damaged);
    const std::string refused = "import.json was not imported: the file is damaged";
    // A second tap is what confirms a good file, so the damaged one is tapped twice to show that
    // repeating does not let it through.
    GameProcessResult run =
        play(std::string("tap **/Pre_Setting/root/main/btnImport\n") + kTip + refused + kTipGone +
             "tap **/Pre_Setting/root/main/btnImport\n" + kTip + refused + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_FALSE(importWaiting());

    run = runGame({"--headless", "--seconds", "1", "--data-dir", data.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 5040 is the lower of the two amounts the file has held, so staying below it rules out both
    // the original and the edited balance.
    EXPECT_LT(storedCoin(), 5040);
    for (const fs::path& f : filesIn("backups"))
        EXPECT_FALSE(f.filename().string().starts_with("before-import-")) << f;
}

}  // namespace
