/*
 * Runs the game with its export and import options and checks what happens to the saves on disk.
 * The source and target saves hold different coin counts, so a coin read back tells which save a
 * file came from. A successful import must replace the target and keep a backup, while a refused
 * one must leave both the save and the directory as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/SampleSave.h"

namespace fs = std::filesystem;

namespace {

void writeSave(const std::string& dir, double coin) {
    auto opened = engine::SqliteSettingsStore::open(fs::path(dir) / "save.db");
    ASSERT_TRUE(opened.store) << opened.error;
    writeSampleSave(*opened.store, coin);
}

double storedCoin(const std::string& dir) {
    return coinInSave(fs::path(dir) / "save.db");
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(SaveTransferCli, AnExportedSaveImportsIntoAnotherDataDirectoryWithABackupOfWhatItReplaces) {
    // Export source, import target and the exported file sit in separate directories, so the JSON
    // file is the only thing that links the two saves.
    ScratchDir from("orchard-export"), to("orchard-import"), files("orchard-files");
    writeSave(from.path(), 5040);
    writeSave(to.path(), 12);
    const std::string exportFile = files.path() + "/save.json";

    GameProcessResult run = runGame({"--export-save", exportFile, "--data-dir", from.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("exported the save"), std::string::npos) << run.out;

    run = runGame({"--import-save", exportFile, "--data-dir", to.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("the replaced save is kept as " + to.path() + "/backups/before-import-"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(storedCoin(to.path()), 5040);
    int backups = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(to.path()) / "backups")) {
        ++backups;
        EXPECT_EQ(coinInSave(entry.path()), 12) << "the backup holds the replaced save";
    }
    EXPECT_EQ(backups, 1);

    // The game plays the imported save.
    run = runGame({"--headless", "--seconds", "1", "--data-dir", to.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The headless run may add coins to the imported 5040, so only a lower bound holds.
    EXPECT_GE(storedCoin(to.path()), 5040);
}

TEST(SaveTransferCli, ARefusedImportReplacesNothing) {
    ScratchDir to("orchard-import"), files("orchard-files");
    writeSave(to.path(), 12);
    const std::string exportFile = files.path() + "/save.json";
    ASSERT_EQ(runGame({"--export-save", exportFile, "--data-dir", to.path()}).exitCode, 0);
    std::string text = readAll(exportFile);
    // The backslashes are really in the exported text: the record is a JSON string inside the JSON
    // file, so its inner quotes are escaped. Searching for the plain form would find nothing.
    const std::string coin = "\\\"coin\\\":12";
    ASSERT_NE(text.find(coin), std::string::npos) << text;
    // Both numbers have two digits, so the file stays well formed and keeps its length; only the
    // content no longer fits the checksum.
    text.replace(text.find(coin), coin.size(), "\\\"coin\\\":99");  // the coin, changed by hand
    std::ofstream(exportFile) << text;

    const GameProcessResult run = runGame({"--import-save", exportFile, "--data-dir", to.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("checksum does not match; nothing was replaced"), std::string::npos) << run.err;
    EXPECT_EQ(storedCoin(to.path()), 12);
    // The missing folder shows that the refusal comes before the step that backs up the current
    // save.
    EXPECT_FALSE(fs::exists(fs::path(to.path()) / "backups"));
}

TEST(SaveTransferCli, NeitherRunsBesideAGameOnTheSameDataDirectory) {
    ScratchDir to("orchard-import"), files("orchard-files");
    writeSave(to.path(), 12);
    // The test itself plays the part of the running game: held stays in scope through both runs
    // below.
    auto held = engine::DirectoryLock::acquire(to.path());
    ASSERT_TRUE(held.lock);
    for (const char* option : {"--export-save", "--import-save"}) {
        // x.json is never created, so for the import the expected "is in use" also shows that the
        // directory is checked before the missing file is reported.
        const GameProcessResult run = runGame({option, files.path() + "/x.json", "--data-dir", to.path()});
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.err.find("is in use"), std::string::npos) << option << ": " << run.err;
    }
}
