/*
 * Runs the real game as separate processes on one scratch data directory and checks that a second
 * one is kept out while the directory is held. A long-running game, or the test process itself,
 * takes the lock; runGame then starts further games, whose exit code and error text show whether
 * they got in. The first game has to be waited for, since a second one started before the lock is
 * taken could get the directory itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "engine/platform/DirectoryLock.h"

namespace {

/// Waits (a bounded while) until `game` holds the data directory: the lock file names its process.
/// Only read, never locked here, so the game's own start is never disturbed.
bool waitUntilLocked(const std::string& dir, RunningGame& game) {
    const std::string lockFile = dir + "/" + engine::DirectoryLock::kFileName;
    // 600 tries of 50 ms wait about 30 s, and a game that has already ended stops the wait at
    // once.
    for (int tries = 0; tries < 600 && !game.ended(); ++tries) {
        std::ifstream in(lockFile);
        std::string pid;
        // A missing or empty file means not yet; comparing the process id keeps a file left by
        // another process from counting.
        if (in >> pid && pid == std::to_string(game.pid())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int lineCount(const std::string& text) {
    int lines = 0;
    // Counts line breaks, so a last line without one is not counted.
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

TEST(DataDirLock, ASecondGameOnTheSameDataDirectorySaysItIsInUseAndExits2) {
    ScratchDir dir("orchard-lock");
    // Far longer than the test takes, so the first game ends only when it is killed.
    RunningGame first({"--headless", "--seconds", "100000", "--data-dir", dir.path()});
    ASSERT_TRUE(first.started());
    // The streamed part runs only on failure: it stops the game to show its error output.
    ASSERT_TRUE(waitUntilLocked(dir.path(), first)) << first.stop(SIGKILL).err;

    for (const char* mode : {"--headless", "--simulate"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args{mode};
        // Only --simulate takes a value, here 5 seconds.
        if (std::string(mode) == "--simulate") args.push_back("5");
        args.insert(args.end(), {"--data-dir", dir.path()});
        const GameProcessResult second = runGame(args);
        EXPECT_EQ(second.exitCode, 2);
        EXPECT_EQ(lineCount(second.err), 1) << second.err;
        EXPECT_NE(second.err.find("is in use"), std::string::npos) << second.err;
    }

    const GameProcessResult killed = first.stop(SIGKILL);
    // SIGKILL is 9, so the expected code is 137. A process killed this way runs no clean-up of its
    // own.
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL);
    // The lock went with the killed process; the file it leaves behind keeps nobody out.
    const GameProcessResult after = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

TEST(DataDirLock, AnyProcessHoldingTheDirectoryKeepsTheGameOut) {
    ScratchDir dir("orchard-lock");
    {
        // The lock lives as long as this block, so it is released before the last game starts.
        auto held = engine::DirectoryLock::acquire(dir.path());
        ASSERT_TRUE(held.lock) << held.error;
        const GameProcessResult refused = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("the data directory " + dir.path() + " is in use"), std::string::npos)
            << refused.err;
    }
    const GameProcessResult played = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
    EXPECT_EQ(played.exitCode, 0) << played.err;
}
