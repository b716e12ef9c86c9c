#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "support/FileSizeLimit.h"

TEST(UnsavedProgressExit, AHeadlessRunWhoseSavesFailExitsNonZeroSayingWhy) {
    ScratchDir dir("orchard-full");
    GameProcessResult run =
        runGame({"--headless", "--skip-tutorial", "--seconds", "2", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    {
        // Room for the files as they are, none for the play to come: a disk that filled up.
        FileSizeLimit full(40 * 1024);
        run = runGame({"--headless", "--skip-tutorial", "--seconds", "1200", "--data-dir", dir.path()});
    }
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("orchard: progress is not being saved: " + dir.path() + "/save.db"),
              std::string::npos)
        << run.err;
    // The store says so once, not at every retry.
    std::size_t said = 0;
    for (std::size_t at = run.err.find("; retrying"); at != std::string::npos;
         at = run.err.find("; retrying", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << run.err;

    run = runGame({"--headless", "--skip-tutorial", "--seconds", "2", "--data-dir", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << "with room again the game saves as before: " << run.err;
}
