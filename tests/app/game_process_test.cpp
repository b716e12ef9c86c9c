/*
 * Runs the game as a program through runGame and judges it from outside: by its exit code, its two
 * output streams and the files it leaves behind. Tests that need files work in a ScratchDir, so
 * one run's save does not leak into another test. Where a save has to outlive a run, as in the
 * restart test, two runs are given the same --data-dir on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

// The scripts below say PATH where this path belongs; the loop puts it in before writing the file.
const std::string kLock = "Canvas/Scroll/content/world/island_2/Pre_Lock";

// What the player's shell sees: the exit code and the one line that says why.
TEST(GameProcess, ScriptRunsEndWithTheirExitCode) {
    struct Case {
        const char* name;
        const char* script;  // nullptr: the script file does not exist
        int exitCode;
        std::string inStderr;
    };
    // Exit code 1 means the script ran and an expectation failed; 2 means it could not be read or
    // parsed. The failed expectation is reported at script.txt:2 because the expect stands on the
    // second line, after the wait.
    const Case cases[] = {
        {"a passing script", "wait 0.1\nexpect PATH active true\n", 0, ""},
        {"a failed expectation", "wait 0.1\nexpect PATH active false\n", 1,
         "script.txt:2: expected " + kLock + " active false, saw true"},
        {"a script that does not parse", "wait soon\n", 2, "script.txt:1:"},
        {"a script that is not there", nullptr, 2, "cannot read script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("orchard-script-run");
        std::string script = dir.path() + "/script.txt";
        // With a null script no file is written, yet the game is still given its path.
        if (c.script) {
            std::string text = c.script;
            // Replaces the first PATH, four characters long; a script without one, such as "wait
            // soon", is written as it stands.
            if (auto at = text.find("PATH"); at != std::string::npos) text.replace(at, 4, kLock);
            dir.write("script.txt", text);
        }
        GameProcessResult run =
            runGame({"--headless", "--script", script, "--data-dir", dir.path() + "/save"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << run.err;
        if (c.exitCode == 0) {
            EXPECT_NE(run.out.find("script passed"), std::string::npos) << run.out;
        }
    }
}

TEST(GameProcess, BadArgumentsExitTwoWithOneLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--steps-per-second", "1001"}, {"--balance", "0"}, {"--no-such-option"}}) {
        SCOPED_TRACE(args[0]);
        GameProcessResult run = runGame(args);
        EXPECT_EQ(run.exitCode, 2);
        // The first newline must also be the last character, which means exactly one line. An
        // empty stderr would pass this check, since npos equals size() - 1 when the size is 0, so
        // the prefix check below is needed too.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.rfind("orchard: ", 0), 0u) << run.err;
    }
}

// The skip is saved at once: a game closed right after it starts the next time past the tutorial.
TEST(GameProcess, ASkippedTutorialStaysSkippedAfterARestart) {
    ScratchDir dir("orchard-restart");
    const std::string save = dir.path() + "/save";
    const std::string islandOpen =
        dir.write("open.txt", "wait 0.5\nexpect Canvas/Scroll/content/world/island_1/Home active true\n");

    // This control run uses a different save and no skip. It has to fail, or the pass at the end
    // would say nothing about the skip.
    GameProcessResult fresh =
        runGame({"--headless", "--script", islandOpen, "--data-dir", dir.path() + "/other"});
    EXPECT_EQ(fresh.exitCode, 1) << "a new game has not opened its first island yet";

    GameProcessResult skipped =
        runGame({"--headless", "--skip-tutorial", "--frames", "2", "--data-dir", save});
    ASSERT_EQ(skipped.exitCode, 0) << skipped.err;
    // No --skip-tutorial here: the open island can only come from what the run before it saved in
    // the same folder.
    GameProcessResult restarted = runGame({"--headless", "--script", islandOpen, "--data-dir", save});
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
}

// Runs that do not name a save folder never reach the player's: not through $XDG_DATA_HOME, not
// through $HOME, and the folder they used instead is gone when they end.
TEST(GameProcess, RunsWithoutADataDirLeaveThePlayersSaveAlone) {
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--frames", "3"},
        {"--headless", "--skip-tutorial", "--frames", "3"},
        {"--simulate", "5"},
        {"--balance", "0.002"},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        ScratchDir dir("orchard-player");
        const std::string home = dir.path() + "/home";
        const std::string xdg = dir.path() + "/xdg";
        const std::string tmp = dir.path() + "/tmp";
        for (const std::string& d : {home, xdg, tmp}) std::filesystem::create_directories(d);

        // All three variables point into the scratch folder, so a stray write to a home or data
        // folder shows up in the checks below and does not land in the real one.
        GameProcessResult run = runGame(args, {"HOME=" + home, "XDG_DATA_HOME=" + xdg, "TMPDIR=" + tmp});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(std::filesystem::exists(xdg + "/orchard-isles"));
        EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/orchard-isles"));
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the run's own folder is removed at exit";
        // The message has to name a folder under the TMPDIR given above, which ties it to the
        // folder found empty after the run.
        EXPECT_NE(run.err.find("throw-away folder, removed at exit: " + tmp + "/orchard-isles-run-"),
                  std::string::npos)
            << run.err;
    }
}

TEST(GameProcess, ABalanceRunDrawsItsPlotAndNamesItsFirstUpgradeAndLongestWait) {
    ScratchDir dir("orchard-balance");
    const std::string plot = dir.path() + "/balance.svg";
    GameProcessResult run =
        runGame({"--balance", "0.02", "--plot", plot, "--data-dir", dir.path() + "/save"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\nfirst upgrade: island 1 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nlongest wait between purchases: "), std::string::npos) << run.out;
    std::ifstream in(plot);
    // The string gets its four characters first because read() fills existing storage. If the plot
    // is missing they stay null and the comparison fails.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "<svg");

    // The folder for the plot does not exist. A plot that cannot be written ends with 1, unlike
    // bad arguments, which end with 2.
    GameProcessResult unwritable =
        runGame({"--balance", "0.01", "--plot", dir.path() + "/no/such/folder/b.svg", "--data-dir",
                 dir.path() + "/save"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

TEST(GameProcess, ANamedDataDirKeepsTheSave) {
    ScratchDir dir("orchard-named");
    const std::string save = dir.path() + "/save";
    GameProcessResult run = runGame({"--simulate", "5", "--data-dir", save});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(save + "/save.db"));
    // A run with a named folder must not announce a throw-away one.
    EXPECT_EQ(run.err.find("throw-away"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// A screenshot run reports the real time its stepped frames took; the overlay goes on the picture.
TEST(GameProcess, ScreenshotRunsReportTheirFrameTimes) {
    // The frame counts must be the same with and without the overlay.
    for (const bool showFps : {false, true}) {
        SCOPED_TRACE(showFps ? "with the overlay" : "without the overlay");
        ScratchDir dir("orchard-frame-report");
        std::vector<std::string> args = {
            "--screenshot",  dir.path() + "/shot.png",    "--seconds",  "0.5",
            "--report-json", dir.path() + "/frames.json", "--data-dir", dir.path() + "/save"};
        if (showFps) args.push_back("--show-fps");
        GameProcessResult run = runGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir.path() + "/shot.png"));
        std::ifstream in(dir.path() + "/frames.json");
        const nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_EQ(report["run"], "screenshot");
        // Half a second at 60 steps a second makes the 30 steps; the boot step is left out of the
        // report, which leaves 29.
        EXPECT_EQ(report["frames"], 29) << "30 steps, the first of them the boot";
        // So short a run does not overflow the window, so both counts agree.
        EXPECT_EQ(report["windowFrames"], 29);
        // Real frame times differ from machine to machine, so only their sign and their order are
        // checked.
        const double p50 = report["frameTimeMs"]["p50"].get<double>();
        const double p99 = report["frameTimeMs"]["p99"].get<double>();
        EXPECT_GT(p50, 0);
        EXPECT_GE(p99, p50);
        EXPECT_GT(report["framesPerSecond"].get<double>(), 0);
    }
}

}  // namespace
