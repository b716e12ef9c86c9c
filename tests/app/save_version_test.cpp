/*
 * Starts the game on saves built from fixtures with other version marks and inspects the file
 * afterwards. A newer save must make the game exit with its own code and stay untouched, while an
 * old one must carry the current version after one short run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "data/SaveSchema.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/SaveFixtureFile.h"

namespace {

// Binary mode keeps the bytes exactly as stored, so equal strings mean equal files.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(SaveVersion, ASaveFromANewerVersionIsNeverOverwrittenTheGameSaysSoAndExits) {
    ScratchDir dir("orchard-newer");
    const std::filesystem::path save = std::filesystem::path(dir.path()) / "save.db";
    std::string error;
    ASSERT_TRUE(buildFixtureSave("newer", save, error)) << error;
    const std::string before = bytesOf(save);
    // Both ways of running are tried on the same file. Since it is compared after each run, the
    // second also starts from the original bytes.
    for (const std::vector<std::string>& run :
         {std::vector<std::string>{"--headless", "--seconds", "2"}, {"--simulate", "10"}}) {
        std::vector<std::string> args = run;
        args.insert(args.end(), {"--data-dir", dir.path()});
        const GameProcessResult result = runGame(args);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_NE(result.err.find("was written by a newer version of the game (save version 99"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(bytesOf(save), before) << "not a byte changed";
    }
    // Refusing the save must not leave a backup folder behind either.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / "backups"));
}

TEST(SaveVersion, AnOlderSaveIsMigratedWhenTheGameStarts) {
    ScratchDir dir("orchard-older");
    const std::filesystem::path save = std::filesystem::path(dir.path()) / "save.db";
    std::string error;
    ASSERT_TRUE(buildFixtureSave("v0", save, error)) << error;
    const GameProcessResult result = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto opened = engine::SqliteSettingsStore::open(save);
    ASSERT_TRUE(opened.store) << opened.error;
    // Comparing with kCurrent rather than a fixed number keeps the test valid when the schema
    // version is raised.
    EXPECT_EQ(SaveSchema::storedVersion(*opened.store), SaveSchema::kCurrent);
}
